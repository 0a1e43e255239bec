#pragma once
// printf-style formatting for the game's own wide literals, with the game's conventions:
// %s takes a wide string, %hs a UTF-8 string, %c a wide character. Supports the flags - 0 + and
// space, a width, a precision, and d i u x X c s f e g %. Anything else is copied as it stands.
#include <cstdarg>
#include <string>

std::wstring FormatWide(const wchar_t* format, ...);
std::wstring FormatWideV(const wchar_t* format, va_list args);
