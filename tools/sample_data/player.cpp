// Sample player pictures: the ship sheets (24 tiles, 8 across and 3 down: the idle loop, then
// leaning left and right), character 2's bombing ship, the option sheets and the hit-box marker.
#include <cmath>
#include <string>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

struct Colour {
  int r, g, b;
};

// One ship per tile: a body, two wings that shift with the lean, and an engine glow that pulses
// through the loop.
Picture Ship_sheet(int w, int h, Colour c) {
  Picture p(8 * w, 3 * h);
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 8; ++col) {
      const int x0 = col * w, y0 = row * h;
      const float lean = row == 0 ? 0.0f : (row == 1 ? -1.0f : 1.0f) * (col < 4 ? col + 1 : 4);
      const float cx = x0 + w / 2.0f + lean * 0.5f, cy = y0 + h / 2.0f;
      p.FillRect(static_cast<int>(cx - w / 2.0f + 2 + (lean > 0 ? lean : 0)), static_cast<int>(cy + 2),
                 static_cast<int>(w - 4 - (lean < 0 ? -lean : lean)), 6, Rgba(c.r / 2, c.g / 2, c.b / 2));
      p.FillCircle(cx, cy - h / 6.0f, w / 5.0f, Rgba(c.r, c.g, c.b));
      p.FillRect(static_cast<int>(cx - 3), static_cast<int>(cy - h / 3.0f), 6, static_cast<int>(h / 1.6f),
                 Rgba(c.r, c.g, c.b));
      p.FillCircle(cx, y0 + h - 6.0f, 2.0f + col % 4, Rgba(255, 200, 80, 200));
    }
  }
  return p;
}

// A spinning orb per tile: a ring and a dot that moves round it.
Picture Option_sheet(int w, int h, int rows, Colour c) {
  Picture p(8 * w, rows * h);
  for (int t = 0; t < 8 * rows; ++t) {
    const float cx = (t % 8) * w + w / 2.0f, cy = (t / 8) * h + h / 2.0f;
    const float r = (w < h ? w : h) / 2.0f - 2.0f;
    p.RingCircle(cx, cy, r, 2.0f, Rgba(c.r, c.g, c.b));
    const float a = t * 0.785398f;
    p.FillCircle(cx + r * 0.6f * std::cos(a), cy + r * 0.6f * std::sin(a), 2.5f, Rgba(255, 255, 255));
  }
  return p;
}

Picture Hitbox() {
  Picture p(32, 32);
  p.RingCircle(16.0f, 16.0f, 14.0f, 2.0f, Rgba(255, 60, 60));
  p.FillCircle(16.0f, 16.0f, 4.0f, Rgba(255, 255, 255));
  return p;
}

bool WritePlayer(const std::string& root) {
  bool ok = true;
  auto put = [&](const std::string& name, const Picture& p) { ok &= sample_data::WritePng(root + "/dat/img/" + name, p); };
  put("char/jiki_00.png", Ship_sheet(32, 54, {230, 60, 60}));
  put("char/jiki_01.png", Ship_sheet(35, 52, {250, 220, 80}));
  put("char/jiki_03.png", Ship_sheet(30, 50, {120, 160, 255}));
  put("char/jiki_03_bom.png", Ship_sheet(30, 50, {255, 255, 255}));
  put("char/atari.png", Hitbox());
  put("etc/jiki_option_00.png", Option_sheet(20, 20, 1, {255, 120, 120}));
  put("etc/jiki_option_01.png", Option_sheet(20, 35, 1, {255, 230, 120}));
  put("etc/jiki_option_03.png", Option_sheet(30, 50, 3, {140, 180, 255}));
  return ok;
}

const bool registered = sample_data::RegisterStep("player", WritePlayer);

}  // namespace
