// Sample data of the replay room: its background and its nine text lines (the save question and
// its answers, the slot-choice title, the overwrite question, the name-entry title and the three
// lines of the notice for a run that cannot be saved).
#include <string>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

bool Write_replay_room(const std::string& root) {
  bool ok = true;
  Picture back(640, 480);
  for (int y = 0; y < 480; ++y) back.FillRect(0, y, 640, 1, Rgba(10, 25 + y / 14, 20 + y / 20));
  DrawLetters(back, "REPLAY", 300, 400, 4, Rgba(255, 255, 255, 110));
  ok &= WritePng(root + "/dat/img/op/replay_room_00.png", back);
  ok &= WriteUtf16Lines(root + "/text_dat/Replayroom/replayroom.txt",
                        {L"Save the replay of this run?", L"YES", L"NO", L"Choose a slot for the replay",
                         L"Write over the replay in this slot?", L"Name the replay (up to 12 letters)",
                         L"This run cannot be saved", L"as a replay.",
                         L"Continued or assisted runs are not recorded."});
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("replay_room", Write_replay_room);
}  // namespace
