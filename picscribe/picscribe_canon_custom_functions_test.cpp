// Canon custom functions in every output form: an EOS D30 shows its named items, any other
// camera the array itself, "Custom Functions" (cn-custfunc), as its words.
#include "picscribe_testing.h"

#include "exif_canon_note_testing.h"
#include "exif_testing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using picscribe_test::run_picscribe;

namespace {

const std::string kWords = quindle_test::kCanonCustomFunctionWords;

class CanonCustomFunctionsShown : public ::testing::Test {
protected:
    void SetUp() override
    {
        scratch.write("20d.jpg", quindle_test::canon_custom_functions_jpeg("Canon EOS 20D"));
        scratch.write("d30.jpg", quindle_test::canon_custom_functions_jpeg("Canon EOS D30"));
        scratch.write("d60.jpg", quindle_test::canon_custom_functions_jpeg("Canon EOS D60"));
    }
    std::string out(const std::vector<std::string>& args) const
    {
        const picscribe_test::RunResult run = run_picscribe(args, scratch.path());
        EXPECT_EQ(run.exit_code, 0);
        EXPECT_EQ(run.err, "");
        return run.out;
    }

    quindle_test::ScratchDir scratch;
};

} // namespace

TEST_F(CanonCustomFunctionsShown, ReadableOutput)
{
    const std::string array = "\n  Custom Functions         : " + kWords + "\n";
    const std::string item = "\n  Shutter Curtain Sync     : 2nd-curtain sync\n";
    const std::string eos_20d = out({"/o", "e", "20d.jpg"});
    EXPECT_NE(eos_20d.find(array), std::string::npos) << eos_20d;
    EXPECT_EQ(eos_20d.find(item), std::string::npos) << eos_20d;
    const std::string eos_d30 = out({"/o", "e", "d30.jpg"});
    EXPECT_EQ(eos_d30.find("Custom Functions"), std::string::npos) << eos_d30;
    EXPECT_NE(eos_d30.find(item), std::string::npos) << eos_d30;
}

TEST_F(CanonCustomFunctionsShown, ListSqlAndTemplateColumns)
{
    const std::string fields = "cn-custfunc,cn-shutter-curtain";
    EXPECT_EQ(out({"/o", "ln", "/f", fields, "20d.jpg", "d30.jpg"}),
              "cn-custfunc=\"" + kWords + "\"\n,cn-shutter-curtain=\"2nd-curtain sync\"\n");
    EXPECT_EQ(out({"/o", "lh", "/f", fields, "20d.jpg"}), fields + "\n" + kWords + "\n");
    const std::string sql = out({"/o", "s", "/f", fields, "20d.jpg"});
    EXPECT_NE(sql.find("'" + kWords + "'"), std::string::npos) << sql;
}

// A template name gives what the list column of that name gives: the array's words where they are
// shown whole, nothing where the items stand for the array.
TEST_F(CanonCustomFunctionsShown, TemplateAgreesWithTheListColumn)
{
    const struct {
        const char* file;
        std::string custom_functions;
        std::string curtain;
    } cases[] = {
        {"20d.jpg", kWords, ""},
        {"d30.jpg", "", "2nd-curtain sync"},
        {"d60.jpg", "", "2nd-curtain sync"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // The owner's name closes the line: a list leaves out empty columns at its end.
        const std::string line = c.custom_functions + "\t" + c.curtain + "\tOwner\n";
        EXPECT_EQ(out({"/o", "l", "/c", "t", "/f", "cn-custfunc,cn-shutter-curtain,cn-owner", c.file}), line);
        EXPECT_EQ(out({"/o", "t", "/s", "[cn-custfunc]\t[cn-shutter-curtain]\t[cn-owner]\\n", c.file}), line);
    }
}
