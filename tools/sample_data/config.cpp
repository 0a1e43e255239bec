// Sample data of the configuration: its background and its twelve text lines. The volume and
// button labels carry one %d each; the percent sign is the full-width one, since a data line is
// never a format and a doubled sign would show as two.
#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

bool Write_config(const std::string& root) {
  bool ok = true;
  Picture back(640, 480);
  for (int y = 0; y < 480; ++y) back.FillRect(0, y, 640, 1, Rgba(20, 30 + y / 12, 40 + y / 10));
  DrawLetters(back, "OPTION", 20, 20, 4, Rgba(255, 255, 255, 120));
  ok &= WritePng(root + "/dat/img/op/config_room_00.png", back);
  ok &= WriteUtf16Lines(root + "/text_dat/Config/config.txt",
                        {L"BGM VOLUME  %d％", L"SE VOLUME   %d％", L"MUTE", L"KEY CONFIG", L"EXIT",
                         L"KEY CONFIG", L"SHOT   : BUTTON %d", L"BOMB   : BUTTON %d", L"SLOW   : BUTTON %d",
                         L"PAUSE  : BUTTON %d", L"RESET TO DEFAULT", L"BACK"});
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("config", Write_config);
}  // namespace
