// Sample data of the staff roll: the moving pictures (04 a wide backdrop and 03 its other version,
// seen through the window; 01 a tall picture that rises and 00 its other version; 02 the window's
// frame; 05 a screen frame with a clear middle) and the eight credit captions.
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

Picture Backdrop(uint32_t sky, uint32_t hills) {
  Picture p(840, 480);
  p.Fill(sky);
  for (int x = 0; x < 840; x += 60) p.FillCircle(float(x), 480, 90, hills);
  return p;
}

Picture Tall(uint32_t body, uint32_t band) {
  Picture p(300, 900);
  p.Fill(body);
  for (int y = 0; y < 900; y += 100) p.FillRect(0, y, 300, 20, band);
  return p;
}

bool Write_staff_roll(const std::string& root) {
  bool ok = true;
  ok &= WritePng(root + "/dat/img/staff/staff_roll_00.png", Tall(Rgba(230, 200, 120), Rgba(255, 255, 255)));
  ok &= WritePng(root + "/dat/img/staff/staff_roll_01.png", Tall(Rgba(90, 70, 50), Rgba(150, 120, 90)));
  // The window's frame: a 200 x 200 opening with a border, and room below and right.
  Picture frame(240, 240);
  frame.FillRect(0, 0, 204, 204, Rgba(255, 255, 255));
  frame.FillRect(4, 4, 196, 196, Rgba(0, 0, 0, 0));
  ok &= WritePng(root + "/dat/img/staff/staff_roll_02.png", frame);
  ok &= WritePng(root + "/dat/img/staff/staff_roll_03.png", Backdrop(Rgba(250, 200, 150), Rgba(200, 120, 80)));
  ok &= WritePng(root + "/dat/img/staff/staff_roll_04.png", Backdrop(Rgba(30, 40, 80), Rgba(20, 60, 40)));
  Picture screen_frame(640, 480);
  screen_frame.FillRect(0, 0, 640, 24, Rgba(10, 10, 10));
  screen_frame.FillRect(0, 456, 640, 24, Rgba(10, 10, 10));
  ok &= WritePng(root + "/dat/img/staff/staff_roll_05.png", screen_frame);
  // Role headings and the game's own title only.
  const char* const kCaptions[8] = {"BULLET-HELL SHOOTING", "PROGRAMMING", "GRAPHICS", "MUSIC",
                                    "SCENARIO",            "SOUND EFFECTS", "TEST PLAY", "THANK YOU FOR PLAYING"};
  for (int i = 0; i < 8; ++i) {
    Picture caption(480, 60);
    DrawLettersCentred(caption, kCaptions[i], 3, Rgba(255, 255, 255));
    ok &= WritePng(Path(root, "text_img/staff/moji_%02d.png", i), caption);
  }
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("staff_roll", Write_staff_roll);

}  // namespace
