#pragma once
// Maps the face names the game asks for to installed font files that cover Japanese.
#include <string>

// The file of the face to use for `face`: the installed face of that name when there is one,
// otherwise a Japanese gothic (sans) face, or a mincho (serif) face for mincho names. An empty
// name gives the default face. Empty only when no Japanese font is installed at all.
std::string ResolveFontFile(const std::wstring& face);
// The default face's file.
std::string DefaultFontFile();
