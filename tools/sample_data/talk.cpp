// Sample data of the in-stage dialogue: a script for every stage, character and dialogue number
// (rows enough for every event of the dialogue's table: the boss's entry, its caption, the music),
// and the 25 portraits of each character's set (0, 10, 12). The stages' own portraits come with
// the game scene's sample data, the ending's scripts with the ending's.
#include <algorithm>
#include <string>
#include <vector>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

struct Script_shape {
  int boss_in;  // the row at which the boss starts to speak; 0 for dialogues with both on screen
  int music;    // the row of the boss music; 0 for none
};

// By stage 1..7 and character: the first dialogue's shape (the second for stages 6 and 7, whose
// first dialogue brings the boss in at once).
const Script_shape kShapes[8][3] = {
    {},
    {{4, 19}, {2, 8}, {5, 9}},
    {{4, 16}, {1, 7}, {4, 9}},
    {{4, 20}, {3, 20}, {4, 13}},
    {{3, 16}, {1, 13}, {4, 11}},
    {{4, 17}, {1, 11}, {4, 14}},
    {{3, 19}, {3, 17}, {7, 29}},
    {{3, 21}, {5, 37}, {5, 13}},
};

const wchar_t* const kPlayer_names[3] = {L"アサギ", L"ベニ", L"シノ"};

std::vector<std::wstring> Script(int stage, int character, int number) {
  const int player = character == 0 ? 0 : character == 1 ? 10 : 12;
  const bool main_talk = stage <= 5 ? number == 0 : number == 1;
  const Script_shape shape = main_talk ? kShapes[stage][character] : Script_shape{0, 0};
  const int rows = std::max(6, shape.music + 3);
  std::vector<std::wstring> lines;
  lines.reserve(rows + 1);
  const std::wstring boss_name = L"ステージ" + std::to_wstring(stage) + L"のボス";
  for (int k = 0; k < rows; ++k) {
    int speaker = k < shape.boss_in || (k - shape.boss_in) % 2 == 1 ? player : stage;
    std::wstring name = speaker == player ? kPlayer_names[character] : boss_name;
    if (k == rows - 2) {
      speaker = -2;
      name = L"二人";
    }
    if (stage == 7 && k == 1) {
      speaker = -1;
      name = L"謎の声";
    }
    const std::wstring line1 = L"会話" + std::to_wstring(number) + L"の" + std::to_wstring(k + 1) + L"行目です。";
    const std::wstring line2 = k % 3 == 2 ? L"" : L"弾幕の向こうへ、もう少し。";
    lines.push_back(std::to_wstring(speaker) + L"," + name + L"," + std::to_wstring(k % 4) + L"," + line1 + L"," + line2);
    if (k == 0) lines.push_back(L"//ここから先は本編");
  }
  return lines;
}

bool Write_talk_data(const std::string& root) {
  bool ok = true;
  for (int stage = 1; stage <= 7; ++stage)
    for (int character = 0; character < 3; ++character)
      for (int number = 0; number < (stage == 7 ? 3 : 2); ++number) {
        ok &= sample_data::WriteUtf16Lines(sample_data::Path(root, "text_dat/talk_dat/talk_%d_%d_%d.txt", stage, character, number),
                                           Script(stage, character, number));
      }
  // Each character's portraits: a bust in the character's colour, the face number as a band.
  static const int kSets[3] = {0, 10, 12};
  static const int kColours[3][3] = {{90, 170, 200}, {210, 90, 90}, {150, 110, 210}};
  for (int c = 0; c < 3; ++c)
    for (int i = 0; i < 25; ++i) {
      Picture face(128, 192);
      const int* rgb = kColours[c];
      face.FillCircle(64, 58, 38, Rgba(rgb[0], rgb[1], rgb[2]));
      face.FillRect(20, 108, 88, 84, Rgba(rgb[0] / 2, rgb[1] / 2, rgb[2] / 2));
      face.FillRect(20, 100 + (i % 5) * 4, 4 * (i + 1) % 88 + 8, 3, Rgba(255, 255, 255));
      ok &= sample_data::WritePng(sample_data::Path(root, "dat/img/talk/talk_%d_%02d.png", kSets[c], i), face);
    }
  return ok;
}

[[maybe_unused]] const bool registered = sample_data::RegisterStep("talk", Write_talk_data);

}  // namespace
