#pragma once
// What the pause and game-over menus share: the menu keys with their repeat, and the layout of a
// text block centred on the play field.
#include <string>

namespace Stg_menu {
// A cursor key acts when it goes down and then repeats every 10 frames once held past 20.
bool Key_acts(int key);
// The shot key confirms only when it goes down.
bool Shot_pressed();

// Line i of a block, in white with `font`, centred on x = 224 at y = 136 + 20 i; the framed line
// gets "[" and "]" beside it. Lines are plain text, never formats.
void Draw_line(int font, int i, const std::wstring& text, bool framed);

// A data-file line that carries one number: its first "%d" becomes the number, "%%" shows as one
// '%', and every other '%' shows as it stands.
std::wstring Format_count_line(const std::wstring& line, int number);
}  // namespace Stg_menu
