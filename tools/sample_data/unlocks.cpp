// Sample data of the unlock announcements: a picture and a caption for each thing a run can open.
// 00 character 1 opened, 01 the extra stage opened, 02 the top difficulty cleared, 03 character 2
// opened.
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

bool Write_unlocks(const std::string& root) {
  const struct {
    uint32_t colour;
    const char* caption;
  } kAnnouncements[4] = {
      {Rgba(200, 70, 70), "CHARACTER 1 IS NOW OPEN"},
      {Rgba(70, 160, 90), "THE EXTRA STAGE IS NOW OPEN"},
      {Rgba(200, 170, 60), "TOP DIFFICULTY CLEARED"},
      {Rgba(90, 90, 210), "CHARACTER 2 IS NOW OPEN"},
  };
  bool ok = true;
  for (int i = 0; i < 4; ++i) {
    Picture picture(480, 360);
    picture.Fill(Rgba(16, 16, 24));
    picture.FillCircle(240, 160, 110, kAnnouncements[i].colour);
    picture.RingCircle(240, 160, 130, 4, Rgba(255, 255, 255));
    ok &= WritePng(Path(root, "dat/img/etc/secret_%02d.png", i), picture);
    // The caption sits low: picture and caption are both centred on the screen.
    Picture caption(480, 360);
    const std::string text = kAnnouncements[i].caption;
    DrawLetters(caption, text, (480 - LettersWidth(text, 2)) / 2, 310, 2, Rgba(255, 255, 255));
    ok &= WritePng(Path(root, "text_img/etc/secret_text_%02d.png", i), caption);
  }
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("unlocks", Write_unlocks);

}  // namespace
