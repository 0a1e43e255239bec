// Sample spell-card backgrounds (dat/img/spell_back/%02d_%02d.png): emblems for the centre pictures,
// tiles that repeat seamlessly at the length the layers wrap them, swirls, rays, glows, leaves and
// a ring; grey placeholders for the numbers that are loaded and never drawn.
#include <cmath>
#include <cstdio>
#include <string>

#include "sample_data/sample_data.h"
#include "sample_data/soft_shapes.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;
using namespace sample_data::soft_shapes;

// Two coloured rings at radii 180 and 130, six white dots every 60 degrees on radius 155 between
// them, and a translucent core.
Picture Emblem(int r, int g, int b) {
  Picture p(384, 384);
  p.RingCircle(192, 192, 180, 8, Rgba(r, g, b, 230));
  p.RingCircle(192, 192, 130, 4, Rgba(r, g, b, 200));
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3;
    p.FillCircle(float(192 + 155 * std::cos(a)), float(192 + 155 * std::sin(a)), 14, Rgba(255, 255, 255, 220));
  }
  p.FillCircle(192, 192, 60, Rgba(r, g, b, 160));
  return p;
}

// Horizontal bands and dots whose period divides the height, so the picture repeats seamlessly.
Picture Tile(int w, int h, int period, int r, int g, int b) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // Brightness follows a sine of period rows; since period divides h (512/64 = 8, 750/125 = 6,
    // 750/75 = 10), the row after the last continues the row before the first.
    const double t = 0.5 + 0.5 * std::sin(2 * kPi * y / period);
    for (int x = 0; x < w; ++x) p.Set(x, y, Rgba(int(r * t), int(g * t), int(b * t), 200));
  }
  // One dot at the centre of each period-by-period cell, radius period/6, e.g. about 10.7 px for a
  // period of 64.
  for (int y = period / 2; y < h; y += period)
    for (int x = period / 2; x < w; x += period) p.FillCircle(float(x), float(y), period / 6.0f, Rgba(255, 255, 255, 220));
  return p;
}

Picture Leaf(int r, int g, int b) {
  Picture p(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      // Two arcs meeting at the tips: a leaf along the diagonal.
      const double u = (x + y) / 192.0, v = (x - y) / 96.0;
      // Half-width goes from zero at both tips (u = 0 and u = 1) to 0.45 at the middle; the opaque
      // line at |v| < 0.03 is the midrib.
      const double half = 0.45 * std::sin(kPi * u);
      if (std::fabs(v) < half) p.Set(x, y, Rgba(r, g, b, std::fabs(v) < 0.03 ? 255 : 220));
    }
  return p;
}

bool Write(const std::string& root, int set, int number, const Picture& picture) {
  char name[64];
  // Set and number both take two digits: set 3, number 8 gives 03_08.png.
  std::snprintf(name, sizeof name, "/dat/img/spell_back/%02d_%02d.png", set, number);
  return sample_data::WritePng(root + name, picture);
}

bool Make_spell_backs(const std::string& root) {
  bool ok = true;
  // Centre emblems.
  const int emblems[8][5] = {{1, 0, 220, 80, 220}, {2, 4, 80, 220, 160}, {3, 0, 240, 200, 80},
                             {3, 8, 120, 160, 255}, {4, 0, 255, 90, 90},  {5, 0, 200, 120, 255},
                             {6, 0, 255, 220, 120}, {7, 0, 160, 255, 255}};
  // Each row holds set, number and the emblem's red, green and blue.
  for (const auto& e : emblems) ok &= Write(root, e[0], e[1], Emblem(e[2], e[3], e[4]));
  ok &= Write(root, 1, 1, Tile(384, 512, 64, 120, 60, 200));
  ok &= Write(root, 4, 1, Tile(384, 512, 128, 60, 60, 220));
  ok &= Write(root, 5, 1, Tile(384, 750, 125, 150, 80, 200));
  ok &= Write(root, 5, 2, Tile(384, 750, 75, 220, 150, 220));
  ok &= Write(root, 1, 2, Spiral(256, 255, 200, 255));
  ok &= Write(root, 2, 0, Rays(256, 120, 255, 200));
  ok &= Write(root, 2, 3, Rays(128, 255, 255, 220));
  ok &= Write(root, 2, 1, Glow(256, 255, 160, 160, false));
  ok &= Write(root, 2, 2, Glow(256, 255, 200, 200, true));
  ok &= Write(root, 3, 6, Glow(256, 255, 240, 200, false));
  ok &= Write(root, 3, 7, Glow(256, 200, 240, 255, true));
  ok &= Write(root, 7, 2, Glow(256, 200, 255, 255, false));
  ok &= Write(root, 7, 3, Glow(256, 255, 255, 200, true));
  const int leaves[5][3] = {{240, 80, 60}, {250, 180, 40}, {200, 220, 60}, {240, 120, 160}, {160, 90, 40}};
  // Five leaves in different colours go to set 3, numbers 1..5.
  for (int i = 0; i < 5; ++i) ok &= Write(root, 3, 1 + i, Leaf(leaves[i][0], leaves[i][1], leaves[i][2]));
  ok &= Write(root, 7, 1, Leaf(220, 240, 255));
  Picture ring(512, 512);
  ring.RingCircle(256, 256, 240, 10, Rgba(255, 230, 160, 230));
  ring.RingCircle(256, 256, 200, 4, Rgba(255, 230, 160, 180));
  ok &= Write(root, 6, 1, ring);
  // Loaded, never drawn.
  Picture grey(16, 16);
  grey.Fill(Rgba(128, 128, 128));
  // Each row holds a set and a first and last number, both included: {6, 2, 11} writes 06_02 to
  // 06_11.
  const int placeholders[7][3] = {{1, 3, 15}, {2, 5, 15}, {3, 9, 15}, {4, 2, 15}, {5, 3, 15}, {6, 2, 11}, {7, 4, 15}};
  for (const auto& range : placeholders)
    for (int i = range[1]; i <= range[2]; ++i) ok &= Write(root, range[0], i, grey);
  return ok;
}

const bool registered = sample_data::RegisterStep("spell_backs", Make_spell_backs);

}  // namespace
