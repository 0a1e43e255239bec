#pragma once
// Fonts and text. Faces are resolved through fontconfig to installed fonts that cover Japanese.
// The formatted operations take the game's own literal formats (%d %02d %09d %s %c %4.2f; %s is a
// wide string). Text read from data files never goes through them: use the plain operations, or
// FormatOneNumber/FormatOneText for a line that carries exactly one value.
#include <string>

int CreateFontToHandle(const std::wstring& face, int size, int thickness, int font_type, int charset = -1,
                       int edge_size = -1, int italic = 0, int handle = -1);
enum FontType : int { kFontNormal = 0, kFontEdge = 1, kFontAntialias = 2, kFontAntialiasEdge = 3 };

int DrawFormattedTextWithFont(int x, int y, int color, int font, const wchar_t* format, ...);
int DrawFormattedText(int x, int y, int color, const wchar_t* format, ...);
int DrawTextLine(int x, int y, const std::wstring& text, int color, int edge_color = 0);
int MeasureFormattedText(const wchar_t* format, ...);
int MeasureFormattedTextWithFont(int font, const wchar_t* format, ...);

// Plain text (never a format).
int DrawTextWithFont(int x, int y, int color, int font, const std::wstring& text);
int DrawPlainText(int x, int y, int color, const std::wstring& text);
int MeasureText(const std::wstring& text);
int MeasureTextWithFont(int font, const std::wstring& text);

// Substitutes exactly one %d (resp. %s) in a data-file line; every other '%' stands as it is.
std::wstring FormatOneNumber(const std::wstring& line, int value);
std::wstring FormatOneText(const std::wstring& line, const std::wstring& value);
