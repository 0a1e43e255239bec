// Sample data of the ending: the pictures (ed_00_00 for a run that used a continue, ed_00_01 the
// first picture of a full ending, two of each character's own) and the ending scripts, script 99
// by character and number (0 the full ending, 1 the short one after a continue).
#include <string>
#include <vector>

#include "sample_data/bitmap_font.h"
#include "sample_data/sample_data.h"

namespace {
using namespace sample_data;

const int kPlayer_ids[3] = {0, 10, 12};
const wchar_t* const kPlayer_names[3] = {L"Zadizoze", L"Riredovez", L"Duzuzo"};

Picture Ending_picture(uint32_t top, uint32_t bottom, const std::string& label) {
  Picture p(640, 480);
  p.FillRect(0, 0, 640, 240, top);
  p.FillRect(0, 240, 640, 240, bottom);
  p.FillCircle(320, 200, 90, Rgba(255, 255, 255, 90));
  DrawLetters(p, label, (640 - LettersWidth(label, 4)) / 2, 40, 4, Rgba(255, 255, 255));
  return p;
}

// Rows "speaker,name,face,line 1,line 2": the player, a third voice (-1) and narration (a speaker
// that is none of them, shown without a name).
std::vector<std::wstring> Ending_script(int character, bool continued) {
  const std::wstring player = std::to_wstring(kPlayer_ids[character]);
  const std::wstring name = kPlayer_names[character];
  const int rows = continued ? 4 : character == 0 ? 6 : 16;
  std::vector<std::wstring> lines = {L"// エンディング"};
  for (int k = 0; k < rows; ++k) {
    const std::wstring n = std::to_wstring(k + 1);
    switch (k % 3) {
      case 0:
        lines.push_back(L"100,,0,　弾幕の嵐が去り、空は静けさを取り戻した。（" + n + L"）,");
        break;
      case 1:
        lines.push_back(player + L"," + name + L",0,これで本当に終わったのかな。（" + n +
                        L"）,帰ったらまず、お茶にしよう。");
        break;
      default:
        lines.push_back(L"-1,遠くの声,0,また会いましょう。（" + n + L"）,次はもっと手強いわよ。");
        break;
    }
  }
  return lines;
}

bool Write_ending(const std::string& root) {
  bool ok = WritePng(root + "/dat/img/ed/ed_00_00.png",
                     Ending_picture(Rgba(60, 60, 70), Rgba(30, 30, 40), "AFTER A CONTINUE"));
  ok &= WritePng(root + "/dat/img/ed/ed_00_01.png",
                 Ending_picture(Rgba(120, 170, 220), Rgba(60, 120, 60), "THE SKY CLEARS"));
  const uint32_t kColours[3][2] = {{Rgba(200, 90, 60), Rgba(240, 200, 120)},
                                   {Rgba(70, 90, 200), Rgba(150, 200, 250)},
                                   {Rgba(120, 60, 140), Rgba(220, 140, 220)}};
  for (int e = 0; e < 3; ++e)
    for (int i = 0; i < 2; ++i) {
      const std::string label = "ENDING " + std::to_string(e) + " PICTURE " + std::to_string(i + 1);
      ok &= WritePng(Path(root, "dat/img/ed/ed_%02d_%02d.png", e + 1, i),
                     Ending_picture(kColours[e][i], kColours[e][1 - i], label));
    }
  for (int c = 0; c < 3; ++c)
    for (int n = 0; n < 2; ++n)
      ok &= WriteUtf16Lines(Path(root, "text_dat/talk_dat/talk_99_%d_%d.txt", c, n), Ending_script(c, n == 1));
  return ok;
}

[[maybe_unused]] const bool registered = RegisterStep("ending", Write_ending);

}  // namespace
