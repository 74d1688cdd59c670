// The built program's SQL output of the whole sample folder, loaded into sqlite3 and into a
// throw-away PostgreSQL cluster: every statement accepted, every value equal to the list output
// of the same files.
#include "picscribe_sql_testing.h"
#include "picscribe_testing.h"

#include "exif_testing.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Cells of a query's output: unit separator between columns, record separator after rows.
constexpr char kUnit = '\x1f';
constexpr char kRecord = '\x1e';

struct Shell {
    int status = -1;
    std::string out;
};

// Runs a shell command (standard error joined to standard output), bounded in time.
Shell shell(const std::string& command)
{
    Shell result;
    FILE* pipe = popen(("timeout 120 sh -c '" + command + "' 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return result;
    char buffer[4096];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        result.out.append(buffer, got);
    const int status = pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A path inside single quotes of the inner shell (itself inside single quotes of the outer one).
std::string quoted(const fs::path& path)
{
    std::string text = "\"";
    for (char c : path.string()) {
        if (c == '"' || c == '\\' || c == '$' || c == '`')
            text += '\\';
        if (c == '\'')
            text += "'\\''";
        else
            text += c;
    }
    return text + "\"";
}

std::string read_file(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string::size_type start = 0;
    for (;;) {
        const auto end = text.find(separator, start);
        if (end == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

// One INSERT statement as written: its columns, and each value's text and whether it was bare.
struct Statement {
    std::vector<std::string> columns;
    std::vector<std::string> values;
    std::vector<bool> bare;
};

// Reads the statements back; fails the test on anything that is not the expected layout.
std::vector<Statement> parse_statements(const std::string& sql)
{
    std::vector<Statement> statements;
    std::size_t i = 0;
    auto skip_blanks = [&] {
        while (i < sql.size() && (sql[i] == ' ' || sql[i] == '\n' || sql[i] == ','))
            ++i;
    };
    auto expect = [&](const std::string& word) {
        skip_blanks();
        if (sql.compare(i, word.size(), word) != 0)
            return false;
        i += word.size();
        return true;
    };
    auto delimited = [&](char quote) {
        std::string text;
        for (++i; i < sql.size(); ++i) {
            if (sql[i] == quote) {
                if (i + 1 < sql.size() && sql[i + 1] == quote) {
                    text += quote;
                    ++i;
                    continue;
                }
                ++i;
                break;
            }
            text += sql[i];
        }
        return text;
    };
    for (;;) {
        skip_blanks();
        if (i >= sql.size())
            return statements;
        Statement s;
        if (!expect("INSERT INTO pictures (")) {
            ADD_FAILURE() << "no statement at byte " << i << ": " << sql.substr(i, 80);
            return statements;
        }
        for (skip_blanks(); i < sql.size() && sql[i] == '"'; skip_blanks())
            s.columns.push_back(delimited('"'));
        if (!expect(") VALUES (")) {
            ADD_FAILURE() << "no value list at byte " << i << ": " << sql.substr(i, 80);
            return statements;
        }
        for (skip_blanks(); i < sql.size() && sql[i] != ')'; skip_blanks()) {
            if (sql[i] == '\'') {
                s.values.push_back(delimited('\''));
                s.bare.push_back(false);
            } else {
                const auto end = sql.find_first_of(",\n", i);
                s.values.push_back(sql.substr(i, end - i));
                s.bare.push_back(true);
                i = end;
            }
        }
        if (!expect(");")) {
            ADD_FAILURE() << "statement not closed at byte " << i;
            return statements;
        }
        EXPECT_EQ(s.columns.size(), s.values.size()) << "statement " << statements.size();
        statements.push_back(std::move(s));
    }
}

// Column names of all statements, each once, in the order first seen.
std::vector<std::string> column_union(const std::vector<Statement>& statements)
{
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (const Statement& s : statements)
        for (const std::string& c : s.columns)
            if (seen.insert(c).second)
                names.push_back(c);
    return names;
}

std::string identifier(const std::string& name)
{
    std::string text = "\"";
    for (char c : name)
        text += c == '"' ? std::string("\"\"") : std::string(1, c);
    return text + "\"";
}

std::string create_table(const std::vector<std::string>& columns, const std::string& order_column)
{
    std::string sql = "CREATE TABLE pictures (" + order_column;
    for (const std::string& c : columns)
        sql += ", " + identifier(c) + " TEXT";
    return sql + ");\n";
}

std::string select_all(const std::vector<std::string>& columns, const std::string& order)
{
    std::string sql = "SELECT ";
    for (std::size_t c = 0; c < columns.size(); ++c)
        sql += (c > 0 ? ", " : "") + identifier(columns[c]);
    return sql + " FROM pictures ORDER BY " + order;
}

bool plain_decimal(const std::string& text)
{
    char* end = nullptr;
    if (text.empty())
        return false;
    std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// The /o lh output as rows of cells by column name; a short line leaves its last cells empty.
struct ListOutput {
    std::vector<std::string> names;
    std::vector<std::vector<std::string>> rows;
};

ListOutput parse_list(const std::string& text)
{
    ListOutput list;
    auto lines = split(text, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    if (lines.empty())
        return list;
    list.names = split(lines[0], '\t');
    for (std::size_t l = 1; l < lines.size(); ++l) {
        auto cells = split(lines[l], '\t');
        EXPECT_LE(cells.size(), list.names.size()) << "a value holds a tab: " << lines[l];
        cells.resize(list.names.size());
        list.rows.push_back(std::move(cells));
    }
    return list;
}

// The database's rows (in load order) against the list output and the statements.
void compare_rows(const std::string& database, const std::string& query_out, const std::vector<std::string>& columns,
                  const std::vector<Statement>& statements, const ListOutput& list)
{
    auto rows = split(query_out, kRecord);
    if (!rows.empty() && rows.back().empty())
        rows.pop_back();
    ASSERT_EQ(rows.size(), statements.size()) << database << ": " << query_out.substr(0, 400);
    ASSERT_EQ(rows.size(), list.rows.size()) << database;
    std::map<std::string, std::size_t> list_column;
    std::set<std::string> duplicated;
    for (std::size_t c = 0; c < list.names.size(); ++c)
        if (!list_column.emplace(list.names[c], c).second)
            duplicated.insert(list.names[c]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto cells = split(rows[r], kUnit);
        ASSERT_EQ(cells.size(), columns.size()) << database << " row " << r;
        const Statement& s = statements[r];
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const auto in_list = list_column.find(columns[c]);
            ASSERT_NE(in_list, list_column.end()) << columns[c] << " is not a list column";
            if (duplicated.count(columns[c]) != 0)
                continue;
            const std::string& expected = list.rows[r][in_list->second];
            bool bare = false;
            for (std::size_t k = 0; k < s.columns.size(); ++k)
                if (s.columns[k] == columns[c])
                    bare = s.bare[k];
            if (bare) {
                EXPECT_TRUE(plain_decimal(cells[c]) && plain_decimal(expected) &&
                            std::strtod(cells[c].c_str(), nullptr) == std::strtod(expected.c_str(), nullptr))
                    << database << " row " << r << " column " << columns[c] << ": '" << cells[c] << "' vs list '"
                    << expected << "'";
            } else {
                EXPECT_EQ(cells[c], expected) << database << " row " << r << " (" << list.rows[r][0] << ") column "
                                              << columns[c];
            }
        }
        // A list cell with no column in the database would be a value the SQL form lost.
        for (std::size_t c = 0; c < list.names.size(); ++c) {
            if (!list.rows[r][c].empty() && duplicated.count(list.names[c]) == 0) {
                EXPECT_NE(std::find(columns.begin(), columns.end(), list.names[c]), columns.end())
                    << "row " << r << " lost " << list.names[c] << "=" << list.rows[r][c];
            }
        }
    }
}

// The sample folder copied into the scratch folder, with copies under awkward names.
fs::path image_folder(const quindle_test::ScratchDir& scratch)
{
    // Every image the manifest lists: a missing one is named, not only counted short below.
    std::ifstream manifest(quindle_test::fixtures_dir() / "MANIFEST.tsv");
    std::string line;
    std::getline(manifest, line); // column names
    while (std::getline(manifest, line))
        quindle_test::expect_fixture(quindle_test::fixture_image(line.substr(0, line.find('\t'))));
    const fs::path folder = scratch.path() / "images";
    fs::create_directory(folder);
    for (const auto& entry : fs::directory_iterator(quindle_test::fixtures_dir() / "images"))
        if (entry.is_regular_file() && entry.path().filename() != "README" && entry.path().extension() != ".tsv")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    const fs::path source = folder / "exifsamples_DSCN0010.jpg";
    for (const char* name : {"O'Brien \"q\" \xC3\xA9t\xC3\xA9.jpg", "raw \xE9 byte.jpg", "back\\slash;--.jpg",
                             "x'); DROP TABLE pictures; --.jpg", "$dollar 'x'.jpg"})
        fs::copy_file(source, folder / name);
    return folder;
}

// The selection compared value by value: names with quotes and odd bytes, numbers, dates,
// date parts, empty and text values.
constexpr const char* kFields = "file-name-full,file-name,file-dir,file-base,file-ext,file-size,yyyy,mm,mmm,dd,hr,"
                                "min,sec,make,model,date-taken,width,height,exp-time,f-number,exp-bias,iso-speed,"
                                "orient,flash,artist,comment,ip-caption,ip-headline,mns1-flashFired";

struct Output {
    std::string sql;
    std::vector<Statement> statements;
    std::vector<std::string> columns;
    ListOutput list;
};

// The SQL and the tab-separated list output of one selection (default when `fields` is null).
Output run_both(const fs::path& folder, const char* fields)
{
    Output o;
    std::vector<std::string> sql_args{"/o", "s"};
    std::vector<std::string> list_args{"/o", "lh", "/c", "t"};
    if (fields != nullptr) {
        sql_args.insert(sql_args.end(), {"/f", fields});
        list_args.insert(list_args.end(), {"/f", fields});
    }
    sql_args.push_back(".");
    list_args.push_back(".");
    const auto sql = picscribe_test::run_picscribe(sql_args, folder);
    const auto list = picscribe_test::run_picscribe(list_args, folder);
    EXPECT_FALSE(sql.timed_out);
    EXPECT_FALSE(list.timed_out);
    o.sql = sql.out;
    o.statements = parse_statements(sql.out);
    o.columns = column_union(o.statements);
    o.list = parse_list(list.out);
    return o;
}

bool have(const char* command) { return shell(std::string("command -v ") + command + " >/dev/null").status == 0; }

TEST(SqlLoad, SampleFolderIntoSqlite)
{
    QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "images");
    if (!have("sqlite3"))
        GTEST_SKIP() << "sqlite3 is not installed (Debian package sqlite3)";
    quindle_test::ScratchDir scratch;
    const fs::path folder = image_folder(scratch);
    for (const char* fields : {static_cast<const char*>(nullptr), kFields}) {
        SCOPED_TRACE(fields != nullptr ? fields : "default fields");
        const Output o = run_both(folder, fields);
        ASSERT_GT(o.statements.size(), 50u);
        const fs::path db = scratch.path() / (fields != nullptr ? "selected.db" : "default.db");
        write_file(scratch.path() / "load.sql", create_table(o.columns, "n INTEGER PRIMARY KEY") + o.sql);
        const Shell load = shell("sqlite3 -bail " + quoted(db) + " < " + quoted(scratch.path() / "load.sql"));
        ASSERT_EQ(load.status, 0) << load.out;
        ASSERT_EQ(load.out, "");
        write_file(scratch.path() / "query.sql", std::string(".mode list\n.nullvalue \"\"\n.separator \"") + kUnit +
                                                     "\" \"" + kRecord + "\"\n" + select_all(o.columns, "n") + ";\n");
        const Shell query = shell("sqlite3 -batch " + quoted(db) + " < " + quoted(scratch.path() / "query.sql"));
        ASSERT_EQ(query.status, 0) << query.out;
        compare_rows("sqlite3", query.out, o.columns, o.statements, o.list);
    }
}

// initdb, pg_ctl and psql of the newest installed server, or empty.
fs::path postgres_bin()
{
    std::error_code ec;
    fs::path best;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb", ec) && fs::exists(entry.path() / "bin" / "pg_ctl", ec) &&
            (best.empty() || entry.path().filename().string().size() > best.parent_path().filename().string().size() ||
             entry.path().filename() > best.parent_path().filename()))
            best = entry.path() / "bin";
    return best;
}

// A throw-away cluster in a folder of its own under $TMPDIR (else /tmp), since the build tree may
// lie where the server's user cannot go (a checkout in root's home). Run by an unprivileged user when the test
// runs as root. Stopped and removed when the object goes, and by a watchdog if this process
// dies first.
class Cluster {
public:
    explicit Cluster(const fs::path& bin) : bin_(bin)
    {
        std::string name = quindle_test::temp_template("quindle-pg");
        if (mkdtemp(name.data()) == nullptr) {
            failure_ = "cannot make a folder for the cluster as " + name;
            return;
        }
        dir_ = name;
        port_ = 40000 + static_cast<int>(getpid() % 20000);
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            if (nobody == nullptr || !have("runuser")) {
                skip_ = "running as root without the user nobody or runuser";
                return;
            }
            as_user_ = "runuser -u nobody -- ";
            if (chown(dir_.c_str(), nobody->pw_uid, nobody->pw_gid) != 0) {
                failure_ = "cannot hand the cluster folder to nobody";
                return;
            }
        }
        const Shell init = shell(in_dir() + as_user_ + quoted(bin_ / "initdb") + " -D data -A trust -U postgres" +
                                 " -E UTF8 --locale=C --no-sync >init.log 2>&1");
        if (init.status != 0) {
            failure_ = "initdb failed: " + init.out + read_file(dir_ / "init.log");
            return;
        }
        const Shell start = shell(in_dir() + as_user_ + quoted(bin_ / "pg_ctl") + " -D data -l server.log -w -t 60" +
                                  " -o \"-c listen_addresses= -k " + dir_.string() + " -p " + std::to_string(port_) +
                                  " -c fsync=off\" start >/dev/null");
        if (start.status != 0) {
            failure_ = "pg_ctl start failed: " + start.out + read_file(dir_ / "server.log");
            return;
        }
        started_ = true;
        // Stops the server and removes its folder should this process end without the destructor.
        const std::string data = quoted(dir_ / "data");
        shell("(while kill -0 " + std::to_string(getpid()) + " 2>/dev/null && [ -d " + data +
              " ]; do sleep 1; done; if [ -d " + data + " ]; then " + in_dir() + as_user_ + quoted(bin_ / "pg_ctl") +
              " -D data -m immediate stop; cd / && rm -rf " + quoted(dir_) + "; fi) >/dev/null 2>&1 </dev/null &");
    }
    ~Cluster()
    {
        if (started_)
            shell(in_dir() + as_user_ + quoted(bin_ / "pg_ctl") + " -D data -m fast -w -t 60 stop >/dev/null");
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }
    Cluster(const Cluster&) = delete;
    Cluster& operator=(const Cluster&) = delete;

    const std::string& skip() const { return skip_; }
    const std::string& failure() const { return failure_; }

    // A client program of the server against this cluster.
    std::string client(const char* program, const std::string& database, const std::string& env = "") const
    {
        return in_dir() + env + as_user_ + quoted(bin_ / program) + " -h " + quoted(dir_) + " -p " +
               std::to_string(port_) + " -U postgres" + (database.empty() ? "" : " -d " + database);
    }
    // A file the server's user can read.
    fs::path put(const std::string& name, const std::string& bytes) const
    {
        write_file(dir_ / name, bytes);
        chmod((dir_ / name).c_str(), 0644);
        return dir_ / name;
    }

private:
    std::string in_dir() const { return "cd " + quoted(dir_) + " && "; }

    fs::path bin_;
    fs::path dir_;
    int port_ = 0;
    std::string as_user_;
    std::string skip_;
    std::string failure_;
    bool started_ = false;
};

TEST(SqlLoad, SampleFolderIntoPostgres)
{
    QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "images");
    const fs::path bin = postgres_bin();
    if (bin.empty())
        GTEST_SKIP() << "PostgreSQL server is not installed (Debian packages postgresql, postgresql-common)";
    quindle_test::ScratchDir scratch;
    const fs::path folder = image_folder(scratch);
    const Cluster cluster(bin);
    if (!cluster.skip().empty())
        GTEST_SKIP() << "PostgreSQL test skipped: " << cluster.skip();
    ASSERT_EQ(cluster.failure(), "");

    // Raw bytes of the command code page go into a database that takes any byte.
    const Shell created = shell(cluster.client("createdb", "") + " -E SQL_ASCII -T template0 --locale=C pics");
    ASSERT_EQ(created.status, 0) << created.out;
    int round = 0;
    for (const char* fields : {static_cast<const char*>(nullptr), kFields}) {
        SCOPED_TRACE(fields != nullptr ? fields : "default fields");
        const Output o = run_both(folder, fields);
        ASSERT_GT(o.statements.size(), 50u);
        const std::string n = std::to_string(round++);
        const fs::path load = cluster.put("load" + n + ".sql", "SET client_min_messages = warning;\nDROP TABLE IF EXISTS pictures;\n" +
                                                                   create_table(o.columns, "n SERIAL PRIMARY KEY") + o.sql);
        const Shell loaded = shell(cluster.client("psql", "pics") + " -X -q -v ON_ERROR_STOP=1 -f " + quoted(load));
        ASSERT_EQ(loaded.status, 0) << loaded.out;
        ASSERT_EQ(loaded.out, "");
        const fs::path query = cluster.put("query" + n + ".sql", select_all(o.columns, "n") + ";\n");
        const Shell rows = shell(cluster.client("psql", "pics") + " -X -q -A -t -F '\\''" + kUnit + "'\\'' -R '\\''" +
                                 kRecord + "'\\'' -f " + quoted(query));
        ASSERT_EQ(rows.status, 0) << rows.out;
        // psql ends the last row with a line feed of its own.
        std::string out = rows.out;
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        compare_rows("PostgreSQL", out + kRecord, o.columns, o.statements, o.list);
    }

    // Names in UTF-8 load into a UTF-8 database as the client encoding says.
    const fs::path utf8 = scratch.path() / "utf8";
    fs::create_directory(utf8);
    const std::string utf8_name = "O'Brien \"q\" \xC3\xA9t\xC3\xA9 \xE2\x82\xAC.jpg";
    fs::copy_file(folder / "exifsamples_DSCN0010.jpg", utf8 / utf8_name);
    const Output o = run_both(utf8, kFields);
    ASSERT_EQ(o.statements.size(), 1u);
    const Shell made = shell(cluster.client("createdb", "") + " -E UTF8 -T template0 --locale=C pics8");
    ASSERT_EQ(made.status, 0) << made.out;
    const fs::path load = cluster.put("load8.sql", create_table(o.columns, "n SERIAL PRIMARY KEY") + o.sql);
    const Shell loaded =
        shell(cluster.client("psql", "pics8", "PGCLIENTENCODING=UTF8 ") + " -X -q -v ON_ERROR_STOP=1 -f " + quoted(load));
    ASSERT_EQ(loaded.status, 0) << loaded.out;
    ASSERT_EQ(loaded.out, "");
    const Shell name = shell(cluster.client("psql", "pics8", "PGCLIENTENCODING=UTF8 ") +
                             " -X -q -A -t -c \"SELECT \\\"file-name\\\", octet_length(\\\"file-name\\\") FROM pictures\"");
    EXPECT_EQ(name.out, utf8_name + "|" + std::to_string(utf8_name.size()) + "\n");
}

// Files whose texts hold bytes that are not ASCII where a camera may put anything: a comment
// coded "ASCII" holding binary (as a phone writes it), a date taken with multi-byte characters
// where the date parts are cut, an EXIF version of binary bytes, and a caption in the IPTC code
// page.
fs::path hostile_folder(const quindle_test::ScratchDir& scratch)
{
    const fs::path folder = scratch.path() / "hostile";
    fs::create_directory(folder);
    const std::string ascii("ASCII\0\0\0", 8);
    // Every byte but the tab and the two separators of the query's output.
    std::string binary("\x01\x02\0", 3);
    for (int b = 0x20; b <= 0xFF; ++b)
        binary += static_cast<char>(b);
    scratch.write("hostile/binary-comment.jpg", picscribe_test::jpeg_with_texts("2004:05:07 10:11:12", ascii + binary,
                                                                                "caf\xE9 \x80", "\xFF\xFE\x80\x81"));
    scratch.write("hostile/date-euro.jpg", picscribe_test::jpeg_with_texts("200\xE2\x82\xAC:0\xC3\xA9:07 10:11:12",
                                                                           ascii + "fine", "plain"));
    scratch.write("hostile/date-cut.jpg",
                  picscribe_test::jpeg_with_texts("2004:0\xC2\xA0:\xF0\x9F\x98\x80 10:11:12",
                                                  std::string(8, '\0') + "\xC2\xA0", "\xFF\xFE"));
    return folder;
}

// Every common EXIF field, IPTC, the comment and the date parts.
constexpr const char* kEveryText = "file-name-full,exif-common,iptc,comment,date-taken,yyyy,yy,mm,mmm,dd,hr,min,sec";

// A database in UTF-8 refuses any value that is not UTF-8, and the row with it: every text of
// both sample folders and of the hostile files must load, and read back as the list shows it.
TEST(SqlLoad, EveryTextIntoUtf8Postgres)
{
    QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "images");
    QUINDLE_ASSERT_FIXTURE(quindle_test::fixtures_dir() / "camera" / "images");
    const fs::path bin = postgres_bin();
    if (bin.empty())
        GTEST_SKIP() << "PostgreSQL server is not installed (Debian packages postgresql, postgresql-common)";
    const Cluster cluster(bin);
    if (!cluster.skip().empty())
        GTEST_SKIP() << "PostgreSQL test skipped: " << cluster.skip();
    ASSERT_EQ(cluster.failure(), "");
    const Shell created = shell(cluster.client("createdb", "") + " -E UTF8 -T template0 --locale=C.UTF-8 pics");
    ASSERT_EQ(created.status, 0) << created.out;

    quindle_test::ScratchDir scratch;
    const fs::path hostile = hostile_folder(scratch);
    const std::vector<fs::path> folders{quindle_test::fixtures_dir() / "images", hostile,
                                        quindle_test::fixtures_dir() / "camera" / "images"};
    int round = 0;
    for (const fs::path& folder : folders) {
        SCOPED_TRACE(folder.string());
        const Output o = run_both(folder, kEveryText);
        ASSERT_FALSE(o.statements.empty());
        if (folder == hostile) {
            ASSERT_EQ(o.statements.size(), 3u) << o.sql;
        }
        const std::string n = std::to_string(round++);
        const std::string table = "SET client_min_messages = warning;\nDROP TABLE IF EXISTS pictures;\n" +
                                  create_table(o.columns, "n SERIAL PRIMARY KEY");
        const fs::path load = cluster.put("load" + n + ".sql", table + o.sql);
        const Shell loaded = shell(cluster.client("psql", "pics", "PGCLIENTENCODING=UTF8 ") +
                                   " -X -q -v ON_ERROR_STOP=1 -f " + quoted(load));
        ASSERT_EQ(loaded.status, 0) << loaded.out;
        ASSERT_EQ(loaded.out, "");
        const fs::path query = cluster.put("query" + n + ".sql", select_all(o.columns, "n") + ";\n");
        const Shell rows = shell(cluster.client("psql", "pics", "PGCLIENTENCODING=UTF8 ") + " -X -q -A -t -F '\\''" +
                                 kUnit + "'\\'' -R '\\''" + kRecord + "'\\'' -f " + quoted(query));
        ASSERT_EQ(rows.status, 0) << rows.out;
        std::string out = rows.out;
        if (!out.empty() && out.back() == '\n')
            out.pop_back();
        compare_rows("PostgreSQL", out + kRecord, o.columns, o.statements, o.list);
    }
}

} // namespace
