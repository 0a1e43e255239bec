#pragma once
// Maps the face names the game asks for to installed font files that cover Japanese.
#include <string>

// The file of the face to use for `face`: the installed face of that name when there is one,
// otherwise a Japanese gothic (sans) face, or a mincho (serif) face for mincho names. An empty
// name gives the default face. Where no installed font covers Japanese, any outline font; empty
// only when fontconfig finds no font at all.
std::string ResolveFontFile(const std::wstring& face);
// The default face's file.
std::string DefaultFontFile();
