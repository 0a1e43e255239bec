/*
 * Checks FormatWide against printf-style conversions, flags, widths and plain text, and checks
 * that every width or precision, whether written in the format or passed as an argument, is held
 * to a bounded length.
 */
#include "platform/wide_format.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(WideFormatTest, FollowsTheGamesLiteralFormats) {
  struct Case {
    std::wstring got, want;
  };
  const Case cases[] = {
      {FormatWide(L"%d|%02d|%09d", -3, 7, 1234), L"-3|07|000001234"},
      {FormatWide(L"%4.2ffps", 59.951), L"59.95fps"},
      {FormatWide(L"%s:%c:%hs", L"弾", L'幕', "utf8"), L"弾:幕:utf8"},
      {FormatWide(L"＋%d %%", 10), L"＋10 %"},
      {FormatWide(L"[%5s|%-3d]", L"ab", 1), L"[   ab|1  ]"},
      {FormatWide(L"no %n conversion %"), L"no %n conversion %"},
      {FormatWide(L"%p|%lc%ls|%l", L'x', L"yz"), L"%p|xyz|%l"},  // %p takes no argument
      {FormatWide(L"%0.1f|%.*f|%*d|", 2.25, -1, 1.5, -3, 7), L"2.2|1.500000|7  |"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// A width or precision from an argument is bounded, whatever its value.
TEST(WideFormatTest, WildFieldWidthsStayBounded) {
  // INT_MIN has no positive int of the same size, yet the field still ends at 256 characters.
  EXPECT_EQ(FormatWide(L"%*d", INT_MIN, 1).size(), 256u);
  // The width is cut to 256, and the trailing '|' adds one more character.
  EXPECT_EQ(FormatWide(L"%*s|", 2000000000, L"a").size(), 257u);
  EXPECT_EQ(FormatWide(L"%99999999999d", 1).size(), 256u);
  // 1e300 under %f gives 301 integer digits, then the point, and the precision of 100000 is held
  // to 256 fraction digits.
  EXPECT_EQ(FormatWide(L"%.*f", 100000, 1e300).size(), 301u + 1u + 256u);
}

}  // namespace
