// Sample pictures of the boot scene: the circle logo, the swinging picture, the loading caption
// and the snow particle.
#include <cmath>
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

bool WriteBoot(const std::string& root) {
  bool ok = true;

  // The logo: concentric rings with a cross of dots, shown in the middle of the screen.
  Picture logo(200, 200);
  logo.RingCircle(100, 100, 96, 6, Rgba(120, 170, 255));
  logo.RingCircle(100, 100, 70, 3, Rgba(180, 210, 255));
  logo.RingCircle(100, 100, 40, 10, Rgba(90, 130, 230));
  for (int k = 0; k < 8; ++k) {
    const double a = k * 3.14159265358979 / 4;
    logo.FillCircle(100 + 83 * std::cos(a), 100 + 83 * std::sin(a), 6, Rgba(230, 240, 255));
  }
  ok &= sample_data::WritePng(root + "/dat/img/board/circle_logo.png", logo);

  // The swinging picture: a six-pointed star.
  Picture star(96, 96);
  for (int y = 0; y < 96; ++y)
    for (int x = 0; x < 96; ++x) {
      const double dx = x + 0.5 - 48, dy = y + 0.5 - 48;
      const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      if (r < 18 + 26 * std::pow(std::fabs(std::cos(3 * a)), 6)) star.Set(x, y, Rgba(255, 220, 120, 220));
    }
  ok &= sample_data::WritePng(root + "/dat/img/etc/load_back_00.png", star);

  // The loading caption.
  Picture caption(200, 32);
  sample_data::DrawLetters(caption, "NOW LOADING...", 8, 6, 2, Rgba(255, 255, 255));
  ok &= sample_data::WritePng(root + "/text_img/game/load_back_01.png", caption);

  // The particle: a soft white flake.
  Picture flake(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const double d = std::hypot(x + 0.5 - 16, y + 0.5 - 16) / 16;
      if (d < 1) flake.Set(x, y, Rgba(255, 255, 255, static_cast<int>(255 * (1 - d) * (1 - d))));
    }
  ok &= sample_data::WritePng(root + "/dat/img/staff/yuki_eff.png", flake);
  return ok;
}

const bool registered = sample_data::RegisterStep("boot", WriteBoot);

}  // namespace
