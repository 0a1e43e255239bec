// Sample data of the music room: its background, one text per track (line 0 the title, lines
// 1-19 the comment, some of them empty) and the room's own six lines.
#include <string>
#include <vector>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

// Each write's result is folded into ok with &=, so one failed file does not stop the later ones.
bool Write_music_room(const std::string& root) {
  bool ok = true;
  Picture back(640, 480);
  // One-pixel rows: red rises by 1 every 16 rows and blue by 1 every 8, so row 479 is (59, 10,
  // 99).
  for (int y = 0; y < 480; ++y) back.FillRect(0, y, 640, 1, Rgba(30 + y / 16, 10, 40 + y / 8));
  DrawLetters(back, "MUSIC ROOM", 20, 20, 4, Rgba(255, 255, 255, 120));
  ok &= WritePng(root + "/dat/img/op/music_room_00.png", back);
  // In Bgm_id order.
  const wchar_t* const kTitles[19] = {
      L"Title theme",          L"Stage 1 theme", L"Stage 1 boss theme", L"Stage 2 theme",
      L"Stage 2 boss theme",   L"Stage 3 theme", L"Stage 3 boss theme", L"Stage 3 boss theme, second",
      L"Stage 4 theme",        L"Stage 4 boss theme", L"Stage 5 theme", L"Stage 5 boss theme",
      L"Stage 6 theme",        L"Stage 6 boss theme", L"Extra stage theme", L"Extra boss theme",
      L"Extra boss theme, second", L"Ending",      L"Staff roll"};
  for (int t = 0; t < 19; ++t) {
    std::vector<std::wstring> lines = {kTitles[t]};
    for (int j = 1; j <= 19; ++j) {
      if (j % 4 == 0)
        lines.push_back(L"");
      else
        lines.push_back(L"Comment line " + std::to_wstring(j) + L" on the " + kTitles[t] + L".");
    }
    // Pads to two digits: track 3 gives "03", track 12 gives "12".
    const std::string name = (t < 10 ? "0" : "") + std::to_string(t);
    ok &= WriteUtf16Lines(root + "/text_dat/Musicroom/music_text_" + name + ".txt", lines);
  }
  ok &= WriteUtf16Lines(root + "/text_dat/Musicroom/music_text_etc.txt",
                        {L"This track has not been heard yet.", L"Press Shot again to unlock it",
                         L"and listen to it here.", L"", L"STOP", L"PLAY"});
  return ok;
}

// The registration runs at static initialisation. Its value is never read.
[[maybe_unused]] const bool registered = RegisterStep("music_room", Write_music_room);
}  // namespace
