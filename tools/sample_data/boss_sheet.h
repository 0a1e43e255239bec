#pragma once
// A boss's sprite sheet: 4 x 3 cells, row 0 standing, row 1 moving right, row 2 moving left (or
// only up or down), four animation cells per row that differ in the sway of hair and skirt. Every
// boss gives its own colours, so that the bosses are told apart on screen.
#include <string>

#include "sample_data.h"

namespace sample_data {

struct Boss_colours {
  int hair[3];
  int dress[3];
  int trim[3];
};

// One figure per cell of cell_w x cell_h, leaning the way the row moves.
inline void Draw_boss_cell(Picture& p, int x0, int y0, int cell_w, int cell_h, int row, int cell,
                           const Boss_colours& c) {
  const float lean = row == 1 ? 0.12f : row == 2 ? -0.12f : 0.0f;
  const float sway = static_cast<float>(cell % 4 - 1.5) * 0.04f * cell_w;
  const float cx = x0 + cell_w / 2.0f, top = y0 + cell_h * 0.08f;
  const float head_r = cell_w * 0.2f;
  const float head_x = cx + lean * cell_w;
  // Skirt: stacked circles widening downward, swaying with the cell.
  for (int k = 0; k < 6; ++k) {
    const float y = top + cell_h * (0.45f + 0.08f * k);
    const float r = cell_w * (0.16f + 0.04f * k);
    p.FillCircle(cx + sway * k / 5.0f - lean * cell_w * k / 10.0f, y, r,
                 Rgba(c.dress[0], c.dress[1], c.dress[2], 235));
  }
  p.FillRect(static_cast<int>(cx - cell_w * 0.1f), static_cast<int>(top + cell_h * 0.3f),
             static_cast<int>(cell_w * 0.2f), static_cast<int>(cell_h * 0.2f), Rgba(c.trim[0], c.trim[1], c.trim[2]));
  // Hair behind the face, then the face and the eyes looking the way the row moves.
  p.FillCircle(head_x - sway * 0.5f, top + head_r * 1.2f, head_r * 1.25f, Rgba(c.hair[0], c.hair[1], c.hair[2]));
  p.FillCircle(head_x, top + head_r * 1.3f, head_r * 0.85f, Rgba(250, 225, 205));
  const float look = (row == 1 ? 1.0f : row == 2 ? -1.0f : 0.0f) * head_r * 0.25f;
  p.FillCircle(head_x - head_r * 0.35f + look, top + head_r * 1.3f, head_r * 0.14f, Rgba(40, 40, 60));
  p.FillCircle(head_x + head_r * 0.35f + look, top + head_r * 1.3f, head_r * 0.14f, Rgba(40, 40, 60));
}

// "dat/img/char/bossN_dot.png"-style sheets: 4 x 3 cells.
inline bool Write_boss_sheet(const std::string& path, int cell_w, int cell_h, const Boss_colours& c) {
  Picture p(4 * cell_w, 3 * cell_h);
  for (int row = 0; row < 3; ++row)
    for (int cell = 0; cell < 4; ++cell) Draw_boss_cell(p, cell * cell_w, row * cell_h, cell_w, cell_h, row, cell, c);
  return WritePng(path, p);
}

}  // namespace sample_data
