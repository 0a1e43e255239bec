// Sample data of the game scene: the pictures of the stage-clear wait and wipe, the replay and
// demonstration captions, and each stage's 25 dialogue portraits.
#include <string>

#include "sample_data/sample_data.h"

namespace {

using sample_data::Picture;
using sample_data::Rgba;

bool Write_game_data(const std::string& root) {
  bool ok = true;
  // The prompt shown while the next stage waits for the shot key: a bar with an arrow.
  Picture prompt(240, 40);
  prompt.Fill(Rgba(30, 40, 90, 220));
  prompt.FillRect(0, 0, 240, 3, Rgba(255, 255, 255));
  for (int k = 0; k < 12; ++k) prompt.FillRect(200 + k, 8 + k, 3, 24 - 2 * k, Rgba(255, 240, 160));
  ok &= sample_data::WritePng(root + "/text_img/game/load_back_02.png", prompt);
  // The backdrop the stage-clear wipe reveals: the field in a night-blue gradient.
  Picture backdrop(384, 448);
  for (int y = 0; y < 448; ++y) backdrop.FillRect(0, y, 384, 1, Rgba(10, 10 + y / 16, 40 + y / 8));
  backdrop.RingCircle(192, 224, 120, 4, Rgba(120, 140, 220));
  ok &= sample_data::WritePng(root + "/dat/img/etc/load_back_03.png", backdrop);

  ok &= sample_data::WriteUtf16Lines(root + "/text_dat/game/demo.txt", {L"デモプレイ中　　ポーズキー（Esc）でタイトルへ"});
  ok &= sample_data::WriteUtf16Lines(root + "/text_dat/game/replay.txt", {L"リプレイ再生中　　ポーズキーで終了"});

  // Portraits: a coloured bust per stage and picture number.
  for (int stage = 1; stage <= 7; ++stage)
    for (int i = 0; i < 25; ++i) {
      Picture face(128, 192);
      const int r = 60 + 25 * stage, g = 80 + 6 * i, b = 200 - 20 * stage;
      face.FillCircle(64, 60, 40, Rgba(r, g, b));
      face.FillRect(24, 110, 80, 82, Rgba(r / 2, g / 2, b / 2));
      ok &= sample_data::WritePng(sample_data::Path(root, "dat/img/talk/talk_%d_%02d.png", stage, i), face);
    }
  return ok;
}

[[maybe_unused]] const bool registered = sample_data::RegisterStep("game", Write_game_data);
}  // namespace
