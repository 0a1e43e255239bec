#pragma once
// Conversions between character codes: the Windows code-page numbers the archives store, UTF-8 and
// the kit's own character code, wchar_t, which is UTF-32 on this platform (glibc's iconv underneath).
#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kCodeShiftJis = 932, kCodeGbk = 936, kCodeKorean = 949, kCodeBig5 = 950;
constexpr int kCodeUtf16Le = 1200, kCodeUtf16Be = 1201, kCodeWestern = 1252;
constexpr int kCodeSingleByte = 32764, kCodeUtf32Le = 32766, kCodeUtf32Be = 32767;
constexpr int kCodeUtf8 = 65001;
static_assert(sizeof(wchar_t) == 4, "the kit's character code is UTF-32 here");
constexpr int kKitCharCode = kCodeUtf32Le;

// True for the codes this module converts.
bool IsSupportedCharCode(int code);
// Bytes per code unit (and per terminating NUL): 1, 2 or 4.
int CharCodeUnitSize(int code);
// Length in bytes of a NUL-terminated string in the code, without the terminator.
size_t CharCodeStringBytes(const void* text, int code);
// Converts a NUL-terminated string between codes into destination (destination_size bytes, which
// must also hold the terminator). Returns the bytes written without the terminator, or -1 when the
// text does not convert or does not fit (the destination then holds an empty string).
int64_t ConvertCharCode(const void* source, int source_code, void* destination, int destination_code,
                        size_t destination_size);
// One character at text: its value in the code (multi-byte codes give lead << 8 | trail) and its
// length in bytes. A NUL gives 0 with the unit size as length.
uint32_t ReadCharCode(const void* text, int code, int* byte_length);
// Writes one character as ReadCharCode returned it; returns the bytes written.
int WriteCharCode(uint32_t character, void* destination, int code);
// Upper-cases ASCII a-z only, stepping over multi-byte characters whole (Shift-JIS trail bytes can
// look like a-z).
void UpperAsciiInCode(void* text, int code);

// Convenience for wide text to a code and back (empty on failure, with ok set false).
std::string WideToCode(const std::wstring& text, int code, bool* ok = nullptr);
std::wstring CodeToWide(const std::string& bytes, int code, bool* ok = nullptr);
