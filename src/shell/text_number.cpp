/*
 * Parses numbers from UTF-16 text cells by scanning blanks, a sign and digits by hand. Text_to_int
 * accumulates the value itself, while Text_to_decimal copies only the accepted characters into a
 * narrow string and hands that to std::from_chars.
 */
#include "shell/text_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Blank covers the space and tab through carriage return: tab, line feed, vertical tab, form feed
// and carriage return.
bool Is_blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool Is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

size_t Skip_blanks(std::u16string_view text) {
  size_t i = 0;
  while (i < text.size() && Is_blank(text[i])) ++i;
  return i;
}

size_t Skip_digits(std::u16string_view text, size_t i) {
  while (i < text.size() && Is_digit(text[i])) ++i;
  return i;
}

}  // namespace

int32_t Text_to_int(std::u16string_view text) {
  size_t i = Skip_blanks(text);
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  int64_t value = 0;
  // Capping at 2^31 rather than INT32_MAX lets "-2147483648" come back exactly as INT32_MIN, while
  // "2147483648" and any longer digit run still saturate at INT32_MAX.
  constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < text.size() && Is_digit(text[i]); ++i) {
    value = value * 10 + (text[i] - u'0');
    if (value > kLimit) value = kLimit;  // stays above every int32 without growing further
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

double Text_to_decimal(std::u16string_view text) {
  size_t i = Skip_blanks(text);
  std::string number;
  // A '+' is dropped rather than copied, because std::from_chars does not accept a leading plus
  // sign.
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    if (text[i] == u'-') number += '-';
    ++i;
  }
  const size_t whole_end = Skip_digits(text, i);
  size_t end = whole_end;
  // A lone "." or a sign with no digits on either side gives 0 here; ".5" counts through its
  // fraction digits.
  bool digits = whole_end > i;
  if (end < text.size() && text[end] == u'.') {
    const size_t fraction_end = Skip_digits(text, end + 1);
    digits = digits || fraction_end > end + 1;
    end = fraction_end;
  }
  if (!digits) return 0.0;
  // An exponent counts only when digits follow it ("2e" is 2).
  if (end < text.size() && (text[end] == u'e' || text[end] == u'E')) {
    size_t e = end + 1;
    if (e < text.size() && (text[e] == u'+' || text[e] == u'-')) ++e;
    const size_t exponent_end = Skip_digits(text, e);
    if (exponent_end > e) end = exponent_end;
  }
  // Only ASCII digits, signs, '.', 'e' and 'E' lie in this span, so narrowing each to char loses
  // nothing.
  for (size_t k = i; k < end; ++k) number += static_cast<char>(text[k]);
  double value = 0.0;
  const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
  if (result.ec != std::errc() || !std::isfinite(value)) return 0.0;
  return value;
}
