// Numbers in text cells: leading blanks, a sign, the digits that stand there, and no locale.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "shell/text_number.h"

namespace {

// Integers stop at the first non-digit and clamp to the int32 range. They give 0 when there are no
// digits or when a blank follows the sign.
TEST(TextNumber, IntegersAndDecimalsReadAsTheRuntimeReadsThem) {
  const struct {
    std::u16string text;
    int32_t value;
  } ints[] = {{u"45", 45},         {u" -12\r", -12},          {u"+7", 7},           {u"abc", 0},
              {u"", 0},            {u"12abc", 12},            {u"2.9", 2},          {u"\t3", 3},
              {u"99999999999", INT_MAX}, {u"-99999999999", INT_MIN}, {u"2147483647", INT_MAX},
              {u"-2147483648", INT_MIN}, {u"- 5", 0}};
  for (const auto& c : ints) EXPECT_EQ(Text_to_int(c.text), c.value) << std::string(c.text.begin(), c.text.end());

  const struct {
    std::u16string text;
    double value;
  } decimals[] = {{u"192.5\r", 192.5}, {u".5", 0.5},    {u"-.25", -0.25}, {u"+3.", 3.0},  {u"2e", 2.0},
                  {u"1e2x", 100.0},   {u"-1.5E-1", -0.15}, {u"nan", 0.0}, {u"inf", 0.0}, {u"1e999", 0.0},
                  {u"0x10", 0.0},     {u"abc", 0.0},    {u" 7", 7.0}};
  // Decimals accept a missing integer or fraction part and ignore a bare trailing "e". They give 0
  // for nan, inf, hex and overflowing exponents.
  for (const auto& c : decimals)
    EXPECT_EQ(Text_to_decimal(c.text), c.value) << std::string(c.text.begin(), c.text.end());
}

}  // namespace
