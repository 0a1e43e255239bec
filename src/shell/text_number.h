#pragma once
// Numbers in text cells, read as the game's data files are written to be read: leading blanks,
// an optional sign, then as many digits (and, for decimals, a fraction and an exponent) as stand
// there, ignoring whatever follows, so "12\r" is 12 and "abc" is 0. Independent of the locale.
#include <cstdint>
#include <string_view>

// Saturates at the ends of int32 instead of overflowing.
int32_t Text_to_int(std::u16string_view text);
// 0 for anything that is not a finite double ("nan", "inf", "1e999").
double Text_to_decimal(std::u16string_view text);
