// Sample pictures of the title menu: the eight title pictures built up by the intro, the eight
// item captions (white lettering, tinted by the menu) and the grey wipe mask the logo is revealed
// through.
#include <cmath>
#include <string>
#include <vector>

#include "sample_data/bitmap_font.h"
#include "sample_data/grey_bmp.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

constexpr int kLogo_w = 420, kLogo_h = 110;

std::string Op(int n) { return "/dat/img/op/op_0" + std::to_string(n) + ".png"; }

bool Write_title(const std::string& root) {
  bool ok = true;
  // 00: a night-blue gradient with stars.
  Picture back(640, 480);
  for (int y = 0; y < 480; ++y) back.FillRect(0, y, 640, 1, Rgba(10, 12 + y / 16, 40 + y / 6));
  for (int i = 0; i < 90; ++i) back.Set((i * 263) % 640, (i * 151) % 330, Rgba(230, 230, 255));
  ok &= WritePng(root + Op(0), back);

  // 01 and 02: the logo's shadow and the logo itself.
  Picture shadow(kLogo_w, kLogo_h), logo(kLogo_w, kLogo_h);
  DrawLettersCentred(shadow, "DANMAKU", 10, Rgba(0, 0, 0, 160));
  DrawLettersCentred(logo, "DANMAKU", 10, Rgba(255, 235, 170));
  ok &= WritePng(root + Op(1), shadow);
  ok &= WritePng(root + Op(2), logo);

  // 03: an overlay of soft bands over the whole screen.
  Picture overlay(640, 480);
  for (int y = 0; y < 480; y += 24) overlay.FillRect(0, y, 640, 6, Rgba(120, 140, 255, 40));
  ok &= WritePng(root + Op(3), overlay);

  // 04: the subtitle band.
  Picture band(300, 60);
  band.Fill(Rgba(40, 20, 80, 150));
  DrawLettersCentred(band, "SAMPLE STG", 3, Rgba(255, 255, 255));
  ok &= WritePng(root + Op(4), band);

  // 05: the bottom band under the item list.
  Picture bottom(640, 130);
  for (int y = 0; y < 130; ++y) bottom.FillRect(0, y, 640, 1, Rgba(60, 20, 50, 60 + y));
  ok &= WritePng(root + Op(5), bottom);

  // 06: the emblem that spins in: a star in a ring.
  Picture emblem(160, 160);
  emblem.RingCircle(80, 80, 74, 5, Rgba(255, 210, 120));
  for (int y = 0; y < 160; ++y)
    for (int x = 0; x < 160; ++x) {
      const double dx = x + 0.5 - 80, dy = y + 0.5 - 80;
      const double r = std::sqrt(dx * dx + dy * dy), a = std::atan2(dy, dx);
      if (r < 22 + 40 * std::pow(std::fabs(std::cos(2.5 * a)), 8)) emblem.Set(x, y, Rgba(255, 240, 200, 230));
    }
  ok &= WritePng(root + Op(6), emblem);

  // 07: the panel behind the item list.
  Picture panel(240, 210);
  panel.Fill(Rgba(20, 10, 40, 120));
  panel.FillRect(0, 0, 240, 2, Rgba(255, 255, 255, 200));
  panel.FillRect(0, 208, 240, 2, Rgba(255, 255, 255, 200));
  ok &= WritePng(root + Op(7), panel);

  // The captions, in item order.
  const char* const kCaptions[8] = {"START", "EXTRA START", "PRACTICE START", "REPLAY",
                                    "MUSIC ROOM", "RESULT", "OPTION", "QUIT"};
  for (int i = 0; i < 8; ++i) {
    Picture caption(140, 30);
    DrawLettersCentred(caption, kCaptions[i], 1, Rgba(255, 255, 255));
    ok &= WritePng(root + "/dat/img/op/menu_0" + std::to_string(i) + ".png", caption);
  }

  // The wipe mask: bright at the left, so the logo is revealed from the left; every level stays
  // above the last border the intro uses, so the whole logo is in by the time it is drawn plain.
  std::vector<uint8_t> grey(size_t(kLogo_w) * kLogo_h);
  for (int y = 0; y < kLogo_h; ++y)
    for (int x = 0; x < kLogo_w; ++x) grey[size_t(y) * kLogo_w + x] = static_cast<uint8_t>(255 - x * 215 / (kLogo_w - 1));
  ok &= WriteGreyBmp(root + "/dat/img/op/op_blend.bmp", kLogo_w, kLogo_h, grey);
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("title", Write_title);
}  // namespace
