// Sample data of the ranking: the name-glyph sheet (96 cells of 12 x 24, the character g + 32 in
// cell g, a back-space arrow and an end mark in the grid's two command cells), the grid cursor,
// the character titles, the rank-out caption and the backdrop. The difficulty badges come with the
// selection's pictures.
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

constexpr uint32_t kWhite = Rgba(255, 255, 255);

Picture Lettered(int w, int h, const std::string& text, int scale) {
  Picture p(w, h);
  DrawLettersCentred(p, text, scale, kWhite);
  return p;
}

Picture Name_sheet() {
  Picture sheet(384, 72);
  for (int g = 0; g < 94; ++g) {
    const std::string c(1, static_cast<char>(g + 32));
    DrawLetters(sheet, c, (g % 32) * 12, (g / 32) * 24 + 4, 2, kWhite);
  }
  // Cell 94 (back-space): an arrow pointing left.
  const int bx = (94 % 32) * 12, by = (94 / 32) * 24;
  sheet.FillRect(bx + 3, by + 11, 8, 2, kWhite);
  for (int k = 0; k < 4; ++k) sheet.FillRect(bx + 1 + k, by + 12 - k, 1, 2 * k + 1, kWhite);
  // Cell 95 (end): a square mark.
  const int ex = (95 % 32) * 12, ey = (95 / 32) * 24;
  sheet.FillRect(ex + 2, ey + 7, 8, 10, kWhite);
  sheet.FillRect(ex + 4, ey + 9, 4, 6, Rgba(0, 0, 0, 0));
  return sheet;
}

bool Write_ranking(const std::string& root) {
  bool ok = WritePng(root + "/dat/img/etc/name_moji_00.png", Name_sheet());
  Picture cursor(14, 26);
  cursor.FillRect(0, 0, 14, 26, Rgba(255, 220, 80));
  cursor.FillRect(2, 2, 10, 22, Rgba(0, 0, 0, 0));
  ok &= WritePng(root + "/dat/img/etc/result_cursor.png", cursor);
  // Lettered with the names of text_dat/char_name/.
  const char* const kTitles[4][2] = {
      {"00", "ZADIZOZE"}, {"01", "RIREDOVEZ"}, {"03", "DUZUZO"}, {"04", "? ? ?"}};
  for (const auto& t : kTitles)
    ok &= WritePng(root + "/text_img/op/result_chr_" + t[0] + ".png", Lettered(280, 40, t[1], 3));
  ok &= WritePng(root + "/text_img/op/rank_out_00.png", Lettered(360, 48, "NOT RANKED", 4));
  Picture room(640, 480);
  for (int y = 0; y < 480; ++y) room.FillRect(0, y, 640, 1, Rgba(20, 16 + y / 20, 40 + y / 8));
  room.FillRect(0, 120, 640, 2, Rgba(120, 120, 170));
  ok &= WritePng(root + "/dat/img/op/result_room_00.png", room);
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("ranking", Write_ranking);

}  // namespace
