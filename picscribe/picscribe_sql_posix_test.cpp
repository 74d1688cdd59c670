// SQL output loaded into a real database (sqlite3's command interpreter, when installed): every
// statement accepted, every value read back as it was.
#include "picscribe_extract.h"
#include "picscribe_sql_testing.h"
#include "picscribe_testing.h"

#include "exif_image.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The shell's `command -v` exits with 0 only when an executable named sqlite3 is on the PATH, so a
// missing tool skips the test instead of failing it.
bool have_sqlite3() { return std::system("command -v sqlite3 >/dev/null 2>&1") == 0; }

// Returns all the text the command writes to its output; both calls below add 2>&1, so sqlite3's
// error messages land here too. An empty string also comes back when the pipe cannot be opened.
std::string run(const std::string& command)
{
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return out;
    char buffer[4096];
    std::size_t got = 0;
    // Reads 4096-byte chunks until fread returns 0, and appends with the count read so that NUL
    // bytes are kept.
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        out.append(buffer, got);
    // The exit status from pclose is not looked at: only the collected text is checked.
    pclose(pipe);
    return out;
}

TEST(SqlIntoSqlite, EveryStatementLoadsAndEveryValueReadsBack)
{
    if (!have_sqlite3())
        GTEST_SKIP() << "sqlite3 is not installed (Debian package sqlite3)";
    picscribe_test::CleanRecords clean;
    picscribe_test::SqlRecords records;
    quindle_test::ScratchDir scratch;
    quindle_test::MessageCapture capture;

    // Eight columns. ip-headline is never added, so every row shows how an absent IPTC column is
    // written.
    records.select("file-name-full,file-size,mm,make,width,comment,ip-caption,ip-headline");
    std::string sql;
    auto image = [&](const char* name, std::uint64_t size, const char* make, const char* width, const char* comment,
                     const char* caption) {
        // The directory name holds a quote, so every path column also checks doubling.
        records.reset("d'ir", name);
        exif_image_record.file_size = size;
        if (make != nullptr)
            records.add("make", make);
        if (width != nullptr)
            records.add("width", width);
        if (comment != nullptr)
            records.add("comment", comment);
        if (caption != nullptr)
            records.add_iptc("ip-caption", caption);
        // Every image gets this date so that mm reads "07" from "2006:07:08".
        records.add("date-taken", "2006:07:08 09:10:11");
        // Clearing first leaves only this image's INSERT in the capture, which is then appended to
        // sql.
        capture.clear();
        lister_print_sql_insert(&exif_image_record);
        sql += capture.out();
    };
    // A UTF-8 name, a size above 32 bits, a CRLF comment and quotes of both kinds.
    image("O'Brien \xC3\xA9.jpg", 5000000000ull, "Can'on", "640", "one\r\ntwo", "It's \"quoted\"");
    image("plain.jpg", 12, nullptr, "007", nullptr, nullptr);
    // Quotes, a backslash, ';' and '--' that must all stay inside their literals.
    image("back\\slash;--.jpg", 0, "x'); DROP TABLE pictures; --", "12.50", "", "");
    // A byte that is not valid UTF-8, in both the name and a value.
    image("raw \xE9 byte.jpg", 1, "\xE9", "-3", nullptr, nullptr);
    scratch.write("load.sql", "CREATE TABLE pictures (\"file-name-full\" TEXT, \"file-size\" TEXT, \"mm\" TEXT,"
                              " \"make\" TEXT, \"width\" TEXT, \"comment\" TEXT, \"ip-caption\" TEXT,"
                              " \"ip-headline\" TEXT);\n" + sql);
    const std::string db = (scratch.path() / "pics.db").string();
    // -bail stops at the first failing statement, and its error would reach load, so an empty
    // result means all four INSERTs loaded.
    const std::string load = run("sqlite3 -bail '" + db + "' < '" + (scratch.path() / "load.sql").string() + "' 2>&1");
    ASSERT_EQ(load, "");
    // quote() writes the text columns as SQL literals, so NULL and '' differ: plain.jpg shows NULL
    // for make and comment, which were never added, but '' for both IPTC columns.
    const std::string rows = run("sqlite3 -separator '|' '" + db +
                                 "' \"SELECT quote(\\\"file-name-full\\\"), \\\"file-size\\\", mm, quote(make),"
                                 " quote(width), quote(comment), quote(\\\"ip-caption\\\"), quote(\\\"ip-headline\\\")"
                                 " FROM pictures ORDER BY rowid\" 2>&1");
    // A bare number in a TEXT column is stored in sqlite3's own form (12.50 as 12.5).
    EXPECT_EQ(rows, "'d''ir/O''Brien \xC3\xA9.jpg'|5000000000|07|'Can''on'|'640'|'one;;two'|'It''s \"quoted\"'|''\n"
                    "'d''ir/plain.jpg'|12|07|NULL|'007'|NULL|''|''\n"
                    "'d''ir/back\\slash;--.jpg'|0|07|'x''); DROP TABLE pictures; --'|'12.5'|''|''|''\n"
                    "'d''ir/raw \xE9 byte.jpg'|1|07|'\xE9'|'-3'|NULL|''|''\n");
}

} // namespace
