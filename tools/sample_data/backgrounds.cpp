// Sample stage backgrounds 0 to 7 (dat/img/stage/): the models of each background, written with the model
// writer (one material and one texture each, named like the model), and the numbered pictures the
// scripts draw, without a gap up to the last one each script uses.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "model_writer/model_writer.h"
#include "sample_data/sample_data.h"
#include "sample_data/soft_shapes.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;
using namespace sample_data::soft_shapes;
namespace mw = model_writer;

// Every background file lands under dat/img/stage/ of the output root.
std::string Stage_path(const std::string& root, const std::string& name) { return root + "/dat/img/stage/" + name; }

bool Write_model(const std::string& root, const std::string& name, const mw::Object& object) {
  // The model's single material names "<name>.png" as its texture, so each model pairs with the
  // picture written under the same name.
  const std::string text = mw::Write(mw::Single(name + ".png", object));
  return sample_data::WriteBytes(Stage_path(root, name + ".mqo"), std::vector<uint8_t>(text.begin(), text.end()));
}
bool Write_picture(const std::string& root, const std::string& name, const Picture& picture) {
  return sample_data::WritePng(Stage_path(root, name + ".png"), picture);
}

// Both plates are centred on the origin at height or depth 0, with UVs running 0 to 1 once across.
mw::Object Plate_xz(float w, float d) {
  mw::Object o;
  mw::AddPlateXZ(o, w, d);
  return o;
}
mw::Object Plate_xy(float w, float h) {
  mw::Object o;
  mw::AddPlateXY(o, w, h);
  return o;
}

// Lines every `cell` pixels; the squares between them transparent.
Picture Lattice(int size, int cell, int r, int g, int b) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x % cell < 4 || y % cell < 4) p.Set(x, y, Rgba(r, g, b));
  return p;
}
// Tiles of two shades with darker joints.
Picture Tiles(int size, int cell, int r, int g, int b) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool joint = x % cell < 2 || y % cell < 2;
      // Joints are 2 pixels at 60 % of the colour; cells alternate 100 % and 85 % like a
      // checkerboard by cell parity, so red 200 gives 200, 170 or 120.
      const int shade = joint ? 60 : ((x / cell + y / cell) % 2 ? 100 : 85);
      p.Set(x, y, Rgba(r * shade / 100, g * shade / 100, b * shade / 100));
    }
  return p;
}
// Stripes across, fully opaque.
Picture Stripes(int w, int h, int period, int r, int g, int b) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // Brightness swings between 0.2 and 1.0 of the colour once every `period` rows; 782 rows at
    // period 46 make exactly 17 stripes.
    const double t = 0.6 + 0.4 * std::sin(2 * kPi * y / period);
    for (int x = 0; x < w; ++x) p.Set(x, y, Rgba(int(r * t), int(g * t), int(b * t)));
  }
  return p;
}
// Vertical bars with transparent gaps and a rail at top and bottom.
Picture Fence(int size) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      if (x % 32 < 8 || y < 12 || y >= size - 12) p.Set(x, y, Rgba(200, 180, 150));
  return p;
}
// A ring of the colour, the rest transparent.
Picture Ring_picture(int size, int r, int g, int b) {
  Picture p(size, size);
  p.RingCircle(size / 2.0f, size / 2.0f, size / 2.0f - 4, size / 8.0f, Rgba(r, g, b));
  return p;
}
// A five-pointed star.
Picture Star(int size, int r, int g, int b) {
  Picture p(size, size);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // d is the distance from the centre scaled so that 1 reaches the middle of an edge.
      const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy) / c;
      const double a = std::atan2(dy, dx) - kPi / 2;
      // |cos(2.5a)| peaks five times per turn, where the outline reaches 0.95 of the radius, and
      // falls to 0.45 between. Cubing narrows the points, and the quarter-turn offset puts one
      // point on the vertical axis.
      const double edge = 0.45 + 0.5 * std::pow(std::fabs(std::cos(2.5 * a)), 3.0);
      if (d < edge) p.Set(x, y, Rgba(r, g, b));
    }
  return p;
}
// An emblem: rings around a disc.
Picture Emblem(int size, int r, int g, int b) {
  Picture p(size, size);
  p.RingCircle(size / 2.0f, size / 2.0f, size / 2.0f - 2, size / 20.0f, Rgba(r, g, b));
  p.FillCircle(size / 2.0f, size / 2.0f, size / 4.0f, Rgba(r, g, b, 200));
  return p;
}
// Speckled green.
Picture Moss(int size) {
  Picture p(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A fixed arithmetic pattern rather than random numbers, so the picture is the same each
      // run; n stays within 0–39.
      const int n = (x * 73 + y * 151 + x * y * 7) % 40;
      p.Set(x, y, Rgba(40 + n, 90 + n, 40 + n / 2));
    }
  return p;
}
// Opaque trees standing on row `ground`, transparent around them.
Picture Treeline(int w, int h, int ground) {
  Picture p(w, h);
  // Everything from row `ground` down is filled solid.
  p.FillRect(0, ground, w, h - ground, Rgba(20, 30, 20));
  for (int t = 0; t < w; t += 37) {
    // A tree every 37 columns, 40 to 109 rows tall; for t = 37, 481 % 70 = 61 gives height 101.
    const int height = 40 + (t * 13) % 70;
    for (int y = ground - height; y < ground; ++y) {
      // The half-width grows from 2 at the tree's top to about 16 at the ground, centred 18
      // columns past t.
      const int half = (y - (ground - height)) * 14 / height + 2;
      p.FillRect(t + 18 - half, y, 2 * half, 1, Rgba(20, 30, 20));
    }
  }
  return p;
}
// White fading to transparent toward one long edge.
Picture Light_overlay(int w, int h) {
  Picture p(w, h);
  // Alpha falls from 255 on the first row to 255/h on the last; with h = 64 the last row has alpha
  // 3.
  for (int y = 0; y < h; ++y) p.FillRect(0, y, w, 1, Rgba(255, 255, 255, 255 * (h - y) / h));
  return p;
}

// A grey square that only keeps a background's numbering without a gap.
Picture Placeholder() {
  Picture p(16, 16);
  p.Fill(Rgba(128, 128, 128));
  return p;
}
// A horizontal band of light, brightest along its middle, its brightness repeating every `period`
// pixels across so that copies laid end to end join without a seam.
Picture Band(int w, int h, int period, int r, int g, int b) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // across is 0 on the first and last rows and 1 on the middle row; squaring it below sharpens
    // the band.
    const double across = 1 - std::fabs(2.0 * y / (h - 1) - 1);
    for (int x = 0; x < w; ++x) {
      // Five whole sine cycles per period mean column x and x + period get the same value. With
      // width equal to the period, as in 4_7 and 5_0, the right edge meets the left.
      const double pulse = 0.55 + 0.45 * std::sin(2 * kPi * 5 * x / period);
      p.Set(x, y, Rgba(r, g, b, int(255 * across * across * pulse)));
    }
  }
  return p;
}
// Transparent in the middle, darkening to an opaque rim.
Picture Vignette(int w, int h) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // d is 0 at the centre and 1 at the corners; alpha stays 0 up to d = 0.45 and reaches 255 at
      // d = 0.9.
      const double dx = (2.0 * x / w - 1), dy = (2.0 * y / h - 1), d = std::sqrt(dx * dx + dy * dy) / std::sqrt(2.0);
      const double a = std::clamp((d - 0.45) / 0.45, 0.0, 1.0);
      p.Set(x, y, Rgba(255, 255, 255, int(255 * a)));
    }
  return p;
}
// A tall tower of light: a bright column narrowing to its top, or only its outline.
Picture Tower(int w, int h, bool outline) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y) {
    // For 418 pixels wide, half runs from 52 on the first row to nearly 208 on the last.
    const int half = w / 8 + (w / 2 - w / 8) * y / h;  // wider toward the bottom
    const int left = w / 2 - half, right = w / 2 + half;
    for (int x = left; x < right; ++x) {
      // The outer 6 columns on each side are the edge; the outline variant draws only those.
      const bool edge = x < left + 6 || x >= right - 6;
      if (outline && !edge) continue;
      // The filled column is brightest in its middle (glow 1) and dims to 0.3 at both sides.
      const double glow = outline ? 1.0 : 1 - std::fabs(2.0 * (x - left) / (right - left) - 1) * 0.7;
      p.Set(x, y, outline ? Rgba(40, 40, 60) : Rgba(int(200 * glow), int(230 * glow), 255, int(220 * glow)));
    }
  }
  return p;
}
// A ring with spokes.
Picture Wheel(int size, int r, int g, int b) {
  return Radial(size, r, g, b, [](double angle, double d) {
    // The value is 1 on the rim band, on the hub and near the angles where sin(4·angle) is zero,
    // which happens eight times per turn; everything else is 0.
    const bool rim = d > 0.85 && d < 0.97, hub = d < 0.2, spoke = std::fabs(std::sin(4 * angle)) < 0.08;
    return rim || hub || spoke ? 1.0 : 0.0;
  });
}
Picture Disc(int size, int r, int g, int b) {
  Picture p(size, size);
  p.FillCircle(size / 2.0f, size / 2.0f, size / 2.0f - 2, Rgba(r, g, b));
  return p;
}
// A pattern of diamonds that repeats every `period` pixels down.
Picture Diamonds(int w, int h, int period) {
  Picture p(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // u repeats every 64 columns and v five times per `period` rows; only where both are high
      // does the light shade appear.
      const double u = std::fabs(std::sin(kPi * x / 64)), v = std::fabs(std::sin(kPi * 5 * y / period));
      const int shade = (u + v) > 1.2 ? 190 : 90;
      p.Set(x, y, Rgba(shade, shade / 2 + 40, shade + 40));
    }
  return p;
}

bool Make_backgrounds(const std::string& root) {
  // `ok &=` keeps going after a failure so every file is tried, and the step reports false if any
  // failed. Within one line, `&&` skips the picture when its model fails.
  bool ok = true;
  // Background 0: the corridor.
  ok &= Write_picture(root, "0_0", Light_overlay(256, 64));
  ok &= Write_model(root, "7_0", Plate_xz(256, 256)) && Write_picture(root, "7_0", Lattice(256, 64, 120, 200, 255));
  ok &= Write_model(root, "7_1", Plate_xz(256, 256)) && Write_picture(root, "7_1", Tiles(256, 64, 200, 200, 220));
  ok &= Write_model(root, "7_2", Plate_xz(256, 256)) && Write_picture(root, "7_2", Lattice(256, 32, 255, 220, 160));
  // These two plates take their pictures 2_2 and 2_3 from the background 2 block below.
  ok &= Write_model(root, "2_2", Plate_xz(200, 200));
  ok &= Write_model(root, "2_3", Plate_xz(200, 200));
  // Background 1.
  ok &= Write_picture(root, "1_0", Stripes(96, 782, 46, 180, 140, 255));
  ok &= Write_picture(root, "1_1", Stripes(96, 782, 23, 255, 160, 200));
  ok &= Write_picture(root, "1_2", Glow(320, 255, 255, 255, false));
  ok &= Write_picture(root, "1_3", Spiral(256, 255, 255, 255));
  ok &= Write_picture(root, "1_4", Emblem(128, 255, 240, 200));
  ok &= Write_model(root, "1_5", Plate_xz(320, 256)) && Write_picture(root, "1_5", Stripes(64, 64, 16, 120, 200, 255));
  ok &= Write_model(root, "1_6", Plate_xz(256, 256)) && Write_picture(root, "1_6", Fence(128));
  // Background 2.
  mw::Object terrain;
  // A 4 × 4 grid gives 25 vertices with fixed heights 0 to 20; for example column 1, row 1 gives
  // 18 % 21 = 18.
  mw::AddHeightGrid(terrain, 256, 4, [](int c, int r) { return float((c * 7 + r * 11) % 21); });
  ok &= Write_model(root, "2_0", terrain) && Write_picture(root, "2_0", Moss(64));
  ok &= Write_picture(root, "2_1", Treeline(384, 200, 100));
  ok &= Write_picture(root, "2_2", Glow(256, 255, 255, 255, false));
  ok &= Write_picture(root, "2_3", Glow(256, 255, 255, 255, true));
  ok &= Write_picture(root, "2_4", Rays(128, 255, 255, 255));
  // Background 3.
  ok &= Write_model(root, "3_0", Plate_xz(128, 128)) && Write_picture(root, "3_0", Tiles(128, 32, 170, 160, 150));
  ok &= Write_model(root, "3_1", Plate_xz(300, 300)) && Write_picture(root, "3_1", Star(128, 255, 230, 120));
  ok &= Write_model(root, "3_2", Plate_xz(128, 286)) && Write_picture(root, "3_2", Tiles(128, 16, 150, 140, 170));
  ok &= Write_picture(root, "3_3", Glow(256, 255, 255, 255, false));
  ok &= Write_picture(root, "3_4", Rays(128, 255, 255, 255));
  ok &= Write_picture(root, "3_5", Glow(256, 255, 255, 255, true));
  ok &= Write_model(root, "3_11", Plate_xz(300, 300)) && Write_picture(root, "3_11", Ring_picture(128, 160, 220, 255));
  // Background 4 (also the corridor models 3_0 and 3_2 of background 3).
  ok &= Write_picture(root, "4_0", Placeholder()) && Write_picture(root, "4_1", Placeholder());
  ok &= Write_model(root, "4_2", Plate_xz(300, 300)) && Write_picture(root, "4_2", Ring_picture(128, 255, 140, 220));
  ok &= Write_model(root, "4_3", Plate_xy(171, 171)) && Write_picture(root, "4_3", Tiles(128, 32, 120, 150, 220));
  ok &= Write_model(root, "4_4", Plate_xy(171, 171)) && Write_picture(root, "4_4", Tiles(128, 64, 90, 110, 200));
  ok &= Write_model(root, "4_5", Plate_xy(128, 128)) && Write_picture(root, "4_5", Tiles(128, 32, 220, 120, 110));
  ok &= Write_model(root, "4_6", Plate_xy(128, 128)) && Write_picture(root, "4_6", Lattice(128, 32, 240, 180, 140));
  ok &= Write_picture(root, "4_7", Band(1200, 96, 1200, 200, 220, 255));
  ok &= Write_picture(root, "4_8", Glow(320, 255, 255, 255, true));
  ok &= Write_picture(root, "4_9", Vignette(384, 448));
  // Background 5 (also the tiles 4_5 and 4_6).
  ok &= Write_picture(root, "5_0", Band(1200, 96, 1200, 255, 230, 200));
  ok &= Write_picture(root, "5_1", Tower(418, 909, false));
  ok &= Write_picture(root, "5_2", Wheel(512, 255, 220, 160));
  ok &= Write_picture(root, "5_3", Disc(512, 255, 255, 255));
  ok &= Write_picture(root, "5_4", Glow(256, 255, 255, 255, false));
  ok &= Write_picture(root, "5_5", Tower(418, 909, true));
  ok &= Write_model(root, "5_8", Plate_xz(256, 256)) && Write_picture(root, "5_8", Lattice(256, 64, 255, 200, 120));
  // Background 6.
  ok &= Write_picture(root, "6_0", Diamonds(512, 965, 965));
  ok &= Write_picture(root, "6_1", Emblem(320, 255, 200, 255));
  ok &= Write_picture(root, "6_2", Star(256, 255, 255, 255));
  mw::Object gate;
  // Posts 100 wide and 1200 tall at x = ±600; the beams span 1600, with the top beam 60 longer at
  // each end.
  mw::AddGate(gate, 600, 100, 1200, 1600);
  ok &= Write_model(root, "torii", gate) && Write_picture(root, "torii", Tiles(64, 16, 220, 60, 40));
  // Background 7 (also 7_0 to 7_2 of background 0).
  mw::Object walkway;
  mw::AddBox(walkway, -128, 0, -128, 128, 16, 128);
  ok &= Write_model(root, "7_3", walkway) && Write_picture(root, "7_3", Tiles(128, 32, 160, 170, 200));
  ok &= Write_picture(root, "7_4", Emblem(256, 200, 220, 255));
  ok &= Write_picture(root, "7_5", Star(256, 255, 255, 255));
  mw::Object cube, mu, world;
  mw::AddBox(cube, -250, -250, -250, 250, 250, 250);
  mw::AddOctahedron(mu, 120);
  // 16 × 8 segments give 17 × 9 = 153 vertices and 128 quads.
  mw::AddSphere(world, 250, 16, 8);
  ok &= Write_model(root, "cube", cube) && Write_picture(root, "cube", Lattice(128, 32, 200, 240, 255));
  ok &= Write_model(root, "mu", mu) && Write_picture(root, "mu", Tiles(64, 16, 255, 220, 120));
  ok &= Write_model(root, "world", world) && Write_picture(root, "world", Lattice(128, 16, 120, 160, 255));
  return ok;
}

// Runs during static initialisation, so the step is in the registry before main walks
// sample_data::Steps().
const bool registered = sample_data::RegisterStep("backgrounds", Make_backgrounds);

}  // namespace
