// Sample item pictures ("dat/img/etc/item_00.png" to "item_07.png" by kind, "item_08.png" the glow
// under them) and the erase circle's picture ("dat/img/eff/del_en_01.png").
#include <cmath>
#include <string>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

struct Look {
  int r, g, b;
  int size;
  bool star;
};
// Power, Power_big, Point, Bomb, Life, Full_power, Star, Point_big.
constexpr Look kLooks[8] = {
    {230, 60, 60, 12, false},  {230, 60, 60, 18, false},  {70, 90, 240, 12, false}, {60, 200, 90, 18, false},
    {210, 90, 210, 18, false}, {240, 220, 40, 18, false}, {255, 255, 140, 14, true}, {70, 90, 240, 18, false},
};

// A framed square for the ordinary kinds, a four-pointed sparkle for the Star.
Picture Item(const Look& look) {
  Picture p(look.size, look.size);
  const int s = look.size;
  if (look.star) {
    const float c = s / 2.0f;
    for (int y = 0; y < s; ++y)
      for (int x = 0; x < s; ++x) {
        const float dx = std::fabs(x + 0.5f - c), dy = std::fabs(y + 0.5f - c);
        if (std::sqrt(dx) + std::sqrt(dy) <= std::sqrt(c)) p.Set(x, y, Rgba(look.r, look.g, look.b));
      }
    return p;
  }
  p.FillRect(0, 0, s, s, Rgba(255, 255, 255));
  p.FillRect(2, 2, s - 4, s - 4, Rgba(look.r, look.g, look.b));
  return p;
}

Picture Glow(int size) {
  Picture p(size, size);
  for (int k = 8; k >= 1; --k) p.FillCircle(size / 2.0f, size / 2.0f, size / 2.0f * k / 8.0f, Rgba(255, 255, 255, 255 - k * 28));
  return p;
}

// The erase circle: a ring of spokes, drawn at radius / 60 so its rim meets the circle.
Picture Erase_ring() {
  Picture p(120, 120);
  p.RingCircle(60.0f, 60.0f, 57.0f, 3.0f, Rgba(255, 255, 255));
  p.RingCircle(60.0f, 60.0f, 40.0f, 2.0f, Rgba(255, 255, 255, 160));
  for (int k = 0; k < 12; ++k) {
    const double a = k * 3.14159265358979 / 6;
    for (int t = 40; t < 57; ++t)
      p.FillCircle(60.0f + t * static_cast<float>(std::cos(a)), 60.0f + t * static_cast<float>(std::sin(a)), 1.5f,
                   Rgba(255, 255, 255, 200));
  }
  return p;
}

bool Write_items(const std::string& root) {
  bool ok = true;
  for (int k = 0; k < 8; ++k)
    ok &= sample_data::WritePng(root + "/dat/img/etc/item_0" + std::to_string(k) + ".png", Item(kLooks[k]));
  ok &= sample_data::WritePng(root + "/dat/img/etc/item_08.png", Glow(40));
  ok &= sample_data::WritePng(root + "/dat/img/eff/del_en_01.png", Erase_ring());
  return ok;
}

const bool registered = sample_data::RegisterStep("items", Write_items);

}  // namespace
