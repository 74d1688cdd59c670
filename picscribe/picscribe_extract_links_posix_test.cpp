// Extraction through the built program when an output name is already taken by something
// other than an earlier output: a symbolic link is refused with its own message, whatever it
// leads to, a FIFO is refused, a hard link is replaced by the new file, and the run goes on.
#include "picscribe_testing.h"

#include "exif_jpeg_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::string_literals;
using picscribe_test::run_picscribe;
using quindle_test::be16;
using quindle_test::be32;
using quindle_test::Jpeg;
using quindle_test::slurp;

namespace {

// Runs the built program with /t, /e or /w over JPEGs in a scratch folder where an output name is
// already taken, then checks both the messages and what is left on disk. Each test loops over
// kOptions, which pairs a flag with its output suffix and the texts its messages use, so one test
// body covers all three extractions. The ExtractionLinks fixture gives every test an "out" folder
// holding two copies of one image, and an "elsewhere" folder beside it for link targets. AsNobody
// lets a root run still meet a permission refusal by dropping to the user nobody in a forked
// child.
const std::string kThumbnail = "\xFF\xD8\xFF\xD9 a tiny thumbnail"s;

// EXIF with an IFD1 thumbnail, and a FlashPix audio stream: something for /t, /e and /w.
std::string image_with_everything()
{
    // TIFF: header, IFD0 without entries, IFD1 with the thumbnail's offset and length.
    const std::uint32_t ifd1 = 8 + 2 + 4;
    // IFD1 starts at 14: 8 header bytes, then IFD0's two-byte entry count and four-byte next-IFD
    // offset. The thumbnail follows IFD1's count, two 12-byte entries and its own next offset, at
    // 14 + 2 + 24 + 4 = 44.
    const std::uint32_t thumb_at = ifd1 + 2 + 2 * 12 + 4;
    std::string tiff = "MM\0\x2A"s + be32(8) + be16(0) + be32(ifd1);
    // Each of the two entries has a count of 1 and holds its value in place. The trailing zero is
    // IFD1's next-IFD offset, which ends the chain.
    tiff += be16(2) + be16(0x201) + be16(4) + be32(1) + be32(thumb_at) + be16(0x202) + be16(4) + be32(1) +
            be32(static_cast<std::uint32_t>(kThumbnail.size())) + be32(0);
    // The thumbnail bytes go right after IFD1, at the offset 44 recorded in the first entry,
    // because TIFF offsets count from the start of the header.
    tiff += kThumbnail;
    const std::string samples(40, '\x80');
    // The length handed to wave_start is 4 + 8 + 16 + 8 + 40 = 76. It counts the fmt chunk's
    // 8-byte header and 16-byte body, the data chunk's 8-byte header and its 40 samples, plus 4.
    const std::string wave = quindle_test::wave_start(static_cast<std::uint32_t>(4 + 8 + 16 + 8 + samples.size())) +
                             quindle_test::le32(16) + "\x01\0\x01\0"s + quindle_test::le32(8000) +
                             quindle_test::le32(8000) + "\x01\0\x08\0"s + "data" + quindle_test::le32(40) + samples;
    Jpeg jpeg;
    jpeg.segment(0xFFE1, "Exif\0\0"s + tiff);
    jpeg.segment(0xFFE2, quindle_test::fpxr(2, 1, 0, quindle_test::property_set() + wave));
    jpeg.scan();
    return jpeg.bytes + "\xFF\xD9";
}

// The three extractions and how their messages name them.
struct Option {
    // Passed first, before the folder and the input names.
    const char* flag;
    // Appended to the input's stem to give the output name, so b.jpg under /t is written as
    // b-th.jpg.
    const char* suffix;
    const char* kind; // as the create-failure message names it
    const char* done; // the success line's start
};
const Option kOptions[] = {
    {"/t", "-th.jpg", "thumbnail", "Thumbnail extracted from"},
    {"/e", ".exi", "EXIF Save", "EXIF fields extracted from"},
    {"/w", ".wav", "audio", "Audio stream extracted from"},
};

class ExtractionLinks : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gtest builds a new fixture for every test, so each test gets its own scratch folder.
        // Targets in elsewhere never show up in out's listing.
        folder = scratch.path() / "out";
        outside = scratch.path() / "elsewhere";
        fs::create_directory(folder);
        fs::create_directory(outside);
        image = image_with_everything();
        // b.jpg is the input whose output names get planted; c.jpg shows that the run carries on
        // to the next file.
        scratch.write("out/b.jpg", image);
        scratch.write("out/c.jpg", image);
    }

    quindle_test::ScratchDir scratch;
    fs::path folder;
    fs::path outside;
    std::string image;
};

TEST_F(ExtractionLinks, AnOutputNameThatIsALinkIsRefusedAndTheRunGoesOn)
{
    const std::string kept = "not to be touched";
    for (const Option& o : kOptions) {
        for (const bool dangling : {false, true}) {
            SCOPED_TRACE(std::string(o.flag) + (dangling ? " dangling link" : " link to a file"));
            // The target is removed on each pass, so the dangling case never finds a file left by
            // the previous pass.
            const fs::path target = outside / (std::string("target") + o.suffix);
            fs::remove(target);
            if (!dangling)
                scratch.write("elsewhere/target"s + o.suffix, kept);
            const fs::path link = folder / ("b"s + o.suffix);
            // create_symlink throws on an existing name, so the link made by the previous pass of
            // this option is removed first.
            fs::remove(link);
            fs::create_symlink(target, link);
            // An earlier output of the next file is a regular file: replaced as always.
            const fs::path next = folder / ("c"s + o.suffix);
            // c's output name holds an ordinary file, so each pass also checks that a regular file
            // under an output name is overwritten while b's link is refused.
            scratch.write("out/c"s + o.suffix, "an earlier run's output");

            const auto run = run_picscribe({o.flag, ".", "b.jpg", "c.jpg"}, folder);
            ASSERT_FALSE(run.timed_out);
            // The exit status stays 0 even though b's output was refused: the refusal is reported,
            // and the run does not stop.
            EXPECT_EQ(run.exit_code, 0);
            EXPECT_NE(run.err.find("Error: Can't create "s + o.kind + " file b" + o.suffix +
                                   ": is a symbolic link, not written\n"),
                      std::string::npos)
                << run.err;
            // Nothing was written through the link. A dangling link's target is still absent, and
            // a live link's target keeps its bytes.
            EXPECT_EQ(fs::exists(target), !dangling);
            if (!dangling) {
                EXPECT_EQ(slurp(target), kept);
            }
            // The link itself is neither removed nor pointed elsewhere.
            EXPECT_TRUE(fs::is_symlink(link));
            EXPECT_EQ(fs::read_symlink(link), target);
            // No success line appears for b, while the next check shows that c was still
            // processed.
            EXPECT_EQ(run.out.find(o.done + " b.jpg"s), std::string::npos) << run.out;

            EXPECT_NE(run.out.find(o.done + " c.jpg into c"s + o.suffix), std::string::npos) << run.out;
            // symlink_status looks at the name itself, so this check fails if c's output has
            // become a link.
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(next)));
            EXPECT_NE(slurp(next), "an earlier run's output");
        }
    }
    // c-th.jpg is only written in the /t passes, so it still holds the thumbnail after the /e and
    // /w passes have run.
    EXPECT_EQ(slurp(folder / "c-th.jpg"), kThumbnail);
}

TEST_F(ExtractionLinks, AHardLinkIsReplacedAndAFifoRefusedAtEveryOutputName)
{
    const std::string kept = "someone else's file, under two names";
    for (const Option& o : kOptions) {
        for (const bool fifo : {false, true}) {
            SCOPED_TRACE(std::string(o.flag) + (fifo ? " FIFO" : " hard link"));
            const fs::path target = outside / ("target"s + o.suffix);
            // b's output name is taken either by a FIFO or by a second name for a file in
            // elsewhere.
            const fs::path planted = folder / ("b"s + o.suffix);
            fs::remove(target);
            fs::remove(planted);
            if (fifo) {
                // Opening a FIFO for writing blocks until a reader appears, so the timed_out
                // assertion below also guards against a hang.
                ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
            } else {
                scratch.write("elsewhere/target"s + o.suffix, kept);
                fs::create_hard_link(target, planted);
            }

            const auto run = run_picscribe({o.flag, ".", "b.jpg"}, folder);
            ASSERT_FALSE(run.timed_out);
            EXPECT_EQ(run.exit_code, 0);
            if (fifo) {
                // The whole of stderr is compared, so any second message would fail the test.
                EXPECT_EQ(run.err, "Error: Can't create "s + o.kind + " file b" + o.suffix + ": not a regular file\n");
                EXPECT_EQ(run.out, "");
                EXPECT_TRUE(fs::is_fifo(planted));
            } else {
                // The name now holds the new output; the file it named keeps its bytes elsewhere.
                EXPECT_EQ(run.err, "");
                EXPECT_EQ(run.out, o.done + " b.jpg into b"s + o.suffix + "\n");
                EXPECT_EQ(slurp(target), kept);
                // A link count of 1 shows the output name was unlinked or replaced rather than
                // written through. Writing in place would have changed the target's bytes and kept
                // the count at 2.
                EXPECT_EQ(fs::hard_link_count(target), 1u);
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(planted)));
                EXPECT_NE(slurp(planted), kept);
                // Only /t's output is compared byte for byte; the /e and /w outputs are only
                // checked to differ from the planted text.
                if (o.suffix == "-th.jpg"s) {
                    EXPECT_EQ(slurp(planted), kThumbnail);
                }
            }
            // Nothing else is left in the folder: no file under a passing name.
            std::vector<std::string> names;
            // The names are sorted before the comparison, so directory order does not matter.
            // c.jpg is expected even though only b.jpg was passed.
            for (const auto& entry : fs::directory_iterator(folder))
                names.push_back(entry.path().filename().string());
            std::sort(names.begin(), names.end());
            std::vector<std::string> expected{"b.jpg", "b"s + o.suffix, "c.jpg"};
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(names, expected);
        }
        // The removal at the top of the loop only covers this option's suffix. This option's
        // output is therefore removed here, before the next option, whose listing expects only its
        // own suffix.
        fs::remove(folder / ("b"s + o.suffix));
    }
}

// Root may write any file: to see a refusal, root runs the program as nobody, from a copy in a
// folder of nobody's under $TMPDIR or /tmp (the build tree may lie where nobody cannot go).
class AsNobody {
public:
    // On any failure the constructor returns with dir_ empty, which ready() reports; the test then
    // skips instead of failing.
    AsNobody()
    {
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr)
            return;
        uid_ = nobody->pw_uid;
        gid_ = nobody->pw_gid;
        // mkdtemp rewrites the template's trailing characters in place, so it needs the string's
        // writable data().
        std::string name = quindle_test::temp_template("quindle-nobody");
        if (::mkdtemp(name.data()) == nullptr)
            return;
        dir_ = name;
        // The binary is copied into a folder nobody owns, so nobody can execute it whatever the
        // build tree's permissions are.
        fs::copy_file(PICSCRIBE_BINARY, dir_ / "picscribe");
        give(dir_);
    }
    ~AsNobody()
    {
        // Errors go to ec so the destructor never throws. Root can remove the files nobody
        // created.
        std::error_code ec;
        if (!dir_.empty())
            fs::remove_all(dir_, ec);
    }
    // Copying is deleted because the destructor of each copy would remove the same folder.
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

    bool ready() const { return !dir_.empty(); }
    const fs::path& dir() const { return dir_; }
    // chown needs root, so give is only called when the test runs as root. A failure is reported
    // but does not stop the test.
    void give(const fs::path& path) const { EXPECT_EQ(::chown(path.c_str(), uid_, gid_), 0) << path; }

    // The program as nobody in `cwd`.
    picscribe_test::RunResult run(const std::vector<std::string>& args, const fs::path& cwd) const
    {
        const fs::path program = dir_ / "picscribe";
        const fs::path out = dir_ / "stdout";
        const fs::path err = dir_ / "stderr";
        // argv points into program and args, both of which live until execv. Building argv before
        // the fork keeps allocation out of the child.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // The capture files are opened in dir_ while the child is still root, before it drops
            // its identity.
            const int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            // setgroups and setgid must come before setuid, because once the user id is nobody the
            // child can no longer change its groups. A setup failure exits 126 and a failed execv
            // exits 127, which the exit_code check then reports.
            if (out_fd < 0 || err_fd < 0 || ::dup2(out_fd, 1) < 0 || ::dup2(err_fd, 2) < 0 ||
                ::chdir(cwd.c_str()) != 0 || ::setgroups(0, nullptr) != 0 || ::setgid(gid_) != 0 ||
                ::setuid(uid_) != 0)
                ::_exit(126);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        int status = -1;
        picscribe_test::RunResult result;
        // exit_code is only set for a normal exit; after a signal or a failed wait it keeps
        // RunResult's default.
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.exit_code = WEXITSTATUS(status);
        result.out = slurp(out);
        result.err = slurp(err);
        return result;
    }

private:
    fs::path dir_;
    uid_t uid_ = 0;
    gid_t gid_ = 0;
};

TEST_F(ExtractionLinks, AReadOnlyFileAtAnOutputNameKeepsItsContents)
{
    // As root the program could write any file, so a read-only mode would not refuse it; root's
    // runs therefore go through AsNobody.
    const bool root = ::geteuid() == 0;
    std::optional<AsNobody> nobody;
    if (root) {
        nobody.emplace();
        if (!nobody->ready())
            GTEST_SKIP() << "running as root without the user nobody or a folder for it under $TMPDIR or /tmp";
    }
    // Root's runs use a folder inside nobody's temporary folder, given to nobody together with its
    // copy of b.jpg.
    const fs::path out = root ? nobody->dir() / "out" : folder;
    if (root) {
        fs::create_directory(out);
        fs::copy_file(folder / "b.jpg", out / "b.jpg");
        nobody->give(out);
        nobody->give(out / "b.jpg");
    }
    const std::string kept = "a file the user made read-only";
    for (const Option& o : kOptions) {
        SCOPED_TRACE(o.flag);
        const fs::path planted = out / ("b"s + o.suffix);
        // The temporary stream is flushed and closed at the end of this statement, before the
        // ownership and mode change.
        std::ofstream(planted, std::ios::binary) << kept;
        // The file is given to nobody, so the owner-read mode is what stops the write, not a
        // different owner.
        if (root)
            nobody->give(planted);
        // permissions replaces every bit by default, leaving mode 0400.
        fs::permissions(planted, fs::perms::owner_read);
        const std::vector<std::string> args = {o.flag, ".", "b.jpg"};
        const auto run = root ? nobody->run(args, out) : run_picscribe(args, out);
        ASSERT_FALSE(run.timed_out);
        EXPECT_EQ(run.exit_code, 0);
        // Only the start of the message is checked; its reason text is not compared.
        EXPECT_NE(run.err.find("Error: Can't create "s + o.kind + " file b" + o.suffix), std::string::npos) << run.err;
        EXPECT_EQ(slurp(planted), kept);
        // Write permission is added back before removal, so the next option starts without this
        // file.
        fs::permissions(planted, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(planted);
    }
}

TEST_F(ExtractionLinks, ALinkToAnInputIsALinkToo)
{
    // Refused for being a link before anything else is looked at; the input stays whole.
    fs::create_symlink("c.jpg", folder / "b-th.jpg");
    // The link's relative target resolves inside folder to the existing input c.jpg, and the link
    // is still refused.
    const auto run = run_picscribe({"/t", ".", "b.jpg"}, folder);
    ASSERT_FALSE(run.timed_out);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.err, "Error: Can't create thumbnail file b-th.jpg: is a symbolic link, not written\n");
    EXPECT_EQ(slurp(folder / "c.jpg"), image);
}

} // namespace
