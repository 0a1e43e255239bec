// Sample bullet sheets under dat/img/bullet/: every sheet at the cell size and grid the bullet
// table cuts it into, one drawn bullet per cell in that cell's colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "sample_data/sample_data.h"
#include "shell/load_main.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

// Bullet colours by cell: grey, red, magenta, blue, cyan, green, yellow, orange, then four pastels.
const int kPalette[12][3] = {{200, 200, 200}, {235, 40, 40},  {225, 40, 210}, {50, 80, 240},
                             {40, 210, 230},  {50, 210, 60},  {235, 225, 40}, {245, 140, 30},
                             {255, 150, 170}, {170, 150, 255}, {150, 255, 200}, {255, 230, 150}};

// A soft-edged ellipse filling the cell: a coloured rim around a white core.
void DrawBullet(Picture& p, int x0, int y0, int w, int h, const int rgb[3]) {
  const float cx = x0 + w / 2.0f, cy = y0 + h / 2.0f;
  const float rx = std::max(1.0f, w / 2.0f - 0.5f), ry = std::max(1.0f, h / 2.0f - 0.5f);
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) {
      const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d > 1.0f) continue;
      const float white = d < 0.45f ? 1.0f : std::max(0.0f, 1.0f - (d - 0.45f) / 0.25f);
      const auto mix = [white](int c) { return static_cast<int>(c + (255 - c) * white); };
      const int alpha = d > 0.85f ? static_cast<int>(255 * (1.0f - d) / 0.15f) : 255;
      p.Set(x, y, Rgba(mix(rgb[0]), mix(rgb[1]), mix(rgb[2]), alpha));
    }
}

bool WriteBullets(const std::string& root) {
  bool ok = true;
  for (const Bullet_sheet& sheet : kBullet_sheets) {
    Picture picture(sheet.across * sheet.w, sheet.down * sheet.h);
    for (int cell = 0; cell < sheet.across * sheet.down; ++cell) {
      const int colour = (sheet.first_colour + cell) % 12;
      DrawBullet(picture, (cell % sheet.across) * sheet.w, (cell / sheet.across) * sheet.h, sheet.w, sheet.h,
                 kPalette[colour]);
    }
    ok &= sample_data::WritePng(root + "/dat/img/bullet/" + sheet.name + ".png", picture);
  }
  return ok;
}

const bool registered = sample_data::RegisterStep("bullets", WriteBullets);

}  // namespace
