// Report lines for a file or pipe: every code page gives one whole line.
#include "focus_output_win32.h"

#include <gtest/gtest.h>

namespace {

const std::wstring kLine = L"1604:C:\\\u65e5\u672c\\t\u00ebst\\np.exe | Sat Dec 12 19:30:00 2026\n";

struct PageCase {
  unsigned code_page;
  std::string want;
};

const PageCase kPages[] = {
    {437, "1604:C:\\??\\t\x89st\\np.exe | Sat Dec 12 19:30:00 2026\n"},
    {850, "1604:C:\\??\\t\x89st\\np.exe | Sat Dec 12 19:30:00 2026\n"},
    {1252, "1604:C:\\??\\t\xebst\\np.exe | Sat Dec 12 19:30:00 2026\n"},
    {932, "1604:C:\\\x93\xfa\x96\x7b\\t?st\\np.exe | Sat Dec 12 19:30:00 2026\n"},
    {65001,
     "1604:C:\\\xe6\x97\xa5\xe6\x9c\xac\\t\xc3\xabst\\np.exe | Sat Dec 12 19:30:00 2026\n"},
    // Not a code page at all: ASCII with '?' for the rest.
    {12345, "1604:C:\\??\\t?st\\np.exe | Sat Dec 12 19:30:00 2026\n"},
};

TEST(FocusEncodeLine, EveryPageGivesTheWholeLine) {
  for (const auto& c : kPages) EXPECT_EQ(focus_encode_line(kLine, c.code_page), c.want) << c.code_page;
}

TEST(FocusEncodeLine, NoLookAlikesAndNoLostHalves) {
  // A fullwidth backslash and colon would pass for a separator and a drive under best fit.
  EXPECT_EQ(focus_encode_line(L"7:C:\\a\uff3cb\uff1ac | T\n", 437), "7:C:\\a?b?c | T\n");
  EXPECT_EQ(focus_encode_line(L"7:C:\\a\uff3cb\uff1ac | T\n", 1252), "7:C:\\a?b?c | T\n");
  // A lone surrogate half.
  EXPECT_EQ(focus_encode_line(L"7:C:\\a\xd800" L"b | T\n", 1252), "7:C:\\a?b | T\n");
  EXPECT_EQ(focus_encode_line(L"7:C:\\a\xd800" L"b | T\n", 65001), "7:C:\\a\xef\xbf\xbd" "b | T\n");
  // A character outside the basic plane, as a pair.
  EXPECT_EQ(focus_encode_line(L"7:\U0001F600 | T\n", 65001), "7:\xf0\x9f\x98\x80 | T\n");
  EXPECT_EQ(focus_encode_line(L"7:\U0001F600 | T\n", 437).back(), '\n');
}

}  // namespace
