// Sample data of the stage-1 boss and of what every boss fight shows around it: the boss's sprite
// sheet, the timer's digit strip, the spell aura's band, the won and lost bonus banners and the
// position marker under the field.
#include <cmath>
#include <string>

#include "sample_data/boss_sheet.h"
#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

// Ten cells of 15 x 16, the digits as seven segments in white: the gauge tints them black, white or
// red.
Picture Timer_digits() {
  constexpr int kCell_w = 15, kCell_h = 16;
  Picture p(10 * kCell_w, kCell_h);
  for (int d = 0; d < 10; ++d)
    sample_data::Draw_segment_digit(p, d * kCell_w + 2, 1, kCell_w - 4, kCell_h - 2, d, Rgba(255, 255, 255));
  return p;
}

// The aura's band: u runs along the ring (five vertex steps of 0.25 span it), v across it from the
// outer rim (0) to the inner (1). White, so the stage colour tints it; soft at both rims and
// rippling a little along the ring.
Picture Aura_band() {
  constexpr int kW = 128, kH = 32;
  Picture p(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const double v = (y + 0.5) / kH, u = (x + 0.5) / kW;
      const double across = std::sin(3.14159265358979 * v);
      const double ripple = 0.8 + 0.2 * std::sin(2 * 3.14159265358979 * 4 * u);
      p.Set(x, y, Rgba(255, 255, 255, static_cast<int>(200 * across * across * ripple)));
    }
  return p;
}

// A bonus banner, centred 40 px below the field's top above the "+bonus" line: gold with a star for
// a won card, grey-blue with a cross for a lost one.
Picture Bonus_banner(bool won) {
  constexpr int kW = 240, kH = 34;
  Picture p(kW, kH);
  const uint32_t edge = won ? Rgba(255, 215, 80) : Rgba(120, 130, 160);
  const uint32_t fill = won ? Rgba(150, 100, 10, 210) : Rgba(40, 45, 70, 210);
  p.FillRect(0, 0, kW, kH, edge);
  p.FillRect(2, 2, kW - 4, kH - 4, fill);
  for (int k = 0; k < 8; ++k) p.FillRect(40 + 22 * k, 12, 14, 10, edge);  // a row of letters
  if (won) {
    p.FillCircle(20, kH / 2.0f, 9, edge);
    p.FillCircle(kW - 20, kH / 2.0f, 9, edge);
  } else {
    for (int k = -7; k <= 7; ++k) {
      p.FillRect(20 + k, kH / 2 + k, 2, 2, edge);
      p.FillRect(20 + k, kH / 2 - k, 2, 2, edge);
    }
  }
  return p;
}

// The boss's marker in the 16-px border under the field: a small red tab with an arrow up.
Picture Enemy_marker() {
  constexpr int kW = 40, kH = 14;
  Picture p(kW, kH);
  p.FillRect(0, 2, kW, kH - 2, Rgba(200, 30, 40, 230));
  p.FillRect(2, 4, kW - 4, kH - 6, Rgba(255, 90, 90, 230));
  for (int k = 0; k < 4; ++k) p.FillRect(kW / 2 - k, k, 2 * k + 1, 1, Rgba(255, 240, 240));
  return p;
}

bool Write_boss_1(const std::string& root) {
  using sample_data::Path;
  const sample_data::Boss_colours colours{{250, 225, 110}, {45, 45, 60}, {235, 235, 245}};
  return sample_data::Write_boss_sheet(Path(root, "dat/img/char/boss1_dot.png"), 50, 91, colours) &&
         sample_data::WritePng(Path(root, "dat/img/etc/num_00.png"), Timer_digits()) &&
         sample_data::WritePng(Path(root, "dat/img/eff/spell_eff_00.png"), Aura_band()) &&
         sample_data::WritePng(Path(root, "dat/img/etc/bonus_1.png"), Bonus_banner(true)) &&
         sample_data::WritePng(Path(root, "dat/img/etc/bonus_2.png"), Bonus_banner(false)) &&
         sample_data::WritePng(Path(root, "dat/img/etc/enemy_board.png"), Enemy_marker());
}

[[maybe_unused]] const bool registered = sample_data::RegisterStep("boss 1", Write_boss_1);

}  // namespace
