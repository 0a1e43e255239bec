// The enemies' sprite sheets and their drawing.
#include <string>

#include "enemies/enemy_main.h"
#include "enemies/move_row.h"
#include "platform/drawing.h"

namespace {

// One sprite sheet's tile count, its grid across and down, and the tile width and height, passed
// in that order to LoadImageStrip.
struct Enemy_sheet {
  int count, across, down, w, h;
};
// By sprite: the tile grid of dat/img/enemy/e_NN.png.
constexpr Enemy_sheet kSheets[kEnemy_sprites] = {
    {12, 4, 3, 50, 44}, {12, 4, 3, 47, 40}, {12, 4, 3, 47, 40}, {9, 9, 1, 41, 40}, {4, 4, 1, 46, 48},
    {8, 8, 1, 46, 53},  {12, 4, 3, 65, 50}, {12, 4, 3, 50, 44}, {12, 4, 3, 47, 40}, {12, 4, 3, 47, 40}};

}  // namespace

// Picks a tile cell, a scale and whether the tile turns with the heading. Sprites 3 to 5 cycle
// through their frames whatever the facing; the others take a row of 4 cells per facing. Example:
// default sprite, f = 37, facing 2 gives (37/10)%4 + 8 = 11.
Enemy_cell Enemy_draw_cell(int sprite, int32_t f, int32_t facing) {
  switch (sprite) {
    case 3:
      return {(f / 5) % 9, 1.0, false};
    case 4:
      return {(f / 10) % 4, 1.0, false};
    case 5:
      return {(f / 10) % 6, 1.0, true};
    case 6:
      // The scale is the float 0.9 widened to double, keeping that float's low bits.
      return {(f / 15) % 4 + 4 * facing, static_cast<double>(0.9f), false};
    default:
      return {(f / 10) % 4 + 4 * facing, static_cast<double>(1.15f), false};
  }
}

void Enemy_main::Load_sprites() {
  for (int s = 0; s < kEnemy_sprites; ++s) {
    const Enemy_sheet& sheet = kSheets[s];
    // Sprite 3 reads dat/img/enemy/e_03.png.
    const std::string path = "dat/img/enemy/e_0" + std::to_string(s) + ".png";
    LoadImageStrip(path, sheet.count, sheet.across, sheet.down, sheet.w, sheet.h, sprite[s], 0);
  }
}

void Enemy_main::Release_sprites() {
  for (auto& sheet : sprite)
    for (int32_t& handle : sheet) {
      // Only positive handles are released, and each becomes -1, so a second call releases
      // nothing.
      if (handle > 0) ReleaseImageHandle(handle);
      handle = -1;
    }
}

void Enemy_main::Draw() {
  // Positions are relative to the play area, so drawing is clipped to it and the 640x480 clip is
  // restored afterwards.
  SetClipRect(static_cast<int>(area->x1), static_cast<int>(area->y1), static_cast<int>(area->x2),
              static_cast<int>(area->y2));
  for (const auto& record : enemy) {
    const Enemy_record& e = *record;
    if (e.state <= 0) continue;
    // A sprite or a facing from outside the sheets draws nothing.
    if (e.sprite() < 0 || e.sprite() >= kEnemy_sprites) continue;
    const Enemy_cell c = Enemy_draw_cell(e.sprite(), e.frame, e.facing);
    // Cells outside 0..11 are skipped before they index the sprite handles.
    if (c.cell < 0 || c.cell >= 12) continue;
    DrawImageRotatedF(area->x1 + e.pos.x, area->y1 + e.pos.y, c.scale, c.turns ? e.angle : 0.0,
                      sprite[e.sprite()][c.cell], 1, 0);
  }
  SetClipRect(0, 0, 640, 480);
}
