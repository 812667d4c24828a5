#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "query/Text.h"

namespace filedata {
namespace {

struct CutCase {
  std::string source;
  std::int64_t start;
  std::int64_t count;
  std::string expected;
  const char* lineCut = nullptr;  // LENGTH's cut of a line where it differs: -1 runs to the line's end
};

// The cut a query takes of its line is the text cut but for LENGTH=-1.
TEST(CutText, ClampsStartAndCountToTheSourceAsALinesCutDoes) {
  const CutCase cases[] = {
      {"abcdef", 0, 3, "abc"},    {"abcdef", -5, 2, "ab"},        {"abcdef", 3, 2, "cd"},
      {"abcdef", 6, 5, "f"},      {"abcdef", 7, 1, ""},           {"abcdef", 2, -1, "", "bcdef"},
      {"abcdef", 2, 0, ""},       {"", 1, 5, ""},                 {"", -3, 2147483647, ""},
      {"abcdef", 2, 2147483647, "bcdef"}, {"abcdef", INT64_MIN, 1, "a"}, {"abcdef", 9, -1, "", ""},
      {"abcdef", 2, -2, ""},      {std::string("a\0b", 3), 2, 2, std::string("\0b", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CutText(c.source, c.start, c.count), c.expected) << c.source << " " << c.start << " " << c.count;
    EXPECT_EQ(CutOfLine(c.source, c.start, c.count), c.lineCut ? c.lineCut : c.expected)
        << "line " << c.source << " " << c.start << " " << c.count;
  }
}

// Only a to z change: the letters of the keys, never a byte of another code page.
TEST(TextEqualsIgnoringAsciiCase, FoldsOnlyAsciiLetters) {
  EXPECT_TRUE(TextEqualsIgnoringAsciiCase("FileName", "FILENAME"));
  EXPECT_TRUE(TextEqualsIgnoringAsciiCase("line 2 `{", "LINE 2 `{"));
  EXPECT_FALSE(TextEqualsIgnoringAsciiCase("\xE9", "\xC9"));
  EXPECT_FALSE(TextEqualsIgnoringAsciiCase("`", "@"));
  EXPECT_FALSE(TextEqualsIgnoringAsciiCase("LINE", "LINE "));
  EXPECT_FALSE(TextEqualsIgnoringAsciiCase(std::string("A\0", 2), "A"));
}

// The host's text is read up to its first zero byte; no text at all is empty.
TEST(TextFromPointer, ReadsUpToTheFirstZeroByte) {
  EXPECT_EQ(TextFromPointer("FILENAME=a\0|LINE=2"), "FILENAME=a");
  EXPECT_EQ(TextFromPointer(nullptr), "");
  EXPECT_EQ(UpToFirstZero(std::string_view("ab\0cd", 5)), "ab");
}

}  // namespace
}  // namespace filedata
