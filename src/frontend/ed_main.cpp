/*
 * Runs the ending scene. Initialize builds a full-screen area and the ending dialogue, loads up to
 * three pictures and loads the ending music. Update advances the dialogue from kTalk_start on,
 * starts the music at frame 50 and moves to the staff roll once the dialogue is no longer active.
 * Draw picks the pictures from the dialogue's current row through Pictures_at. Finalize releases
 * the pictures and the dialogue font.
 */
#include "frontend/ed_main.h"

#include <cstdio>
#include <string>

#include "frontend/fade_rect.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "shell/sound_control.h"

namespace {
// Picture 1 shows on rows 1 to this; picture 2 from its row on, by ending.
constexpr int kPicture1_last[3] = {2, 12, 12};
constexpr int kPicture2_first[3] = {3, 13, 8};
}  // namespace

ED_main::Shown ED_main::Pictures_at(int ending_no, bool continued_run, int row) {
  Shown shown;
  if (continued_run) {
    shown.picture[0] = true;
    return shown;
  }
  // An ending number outside 0..2 uses the table entries of ending 0.
  const int e = ending_no >= 0 && ending_no <= 2 ? ending_no : 0;
  shown.picture[0] = row == 0;
  shown.picture[1] = row >= 1 && row <= kPicture1_last[e];
  // For ending 2 at row 10, picture 0 is off, picture 1 shows (10 ≤ 12) and picture 2 shows (10 ≥
  // 8), drawn over picture 1.
  shown.picture[2] = row >= kPicture2_first[e];
  return shown;
}

void ED_main::Load_script() { talk->Load(Talk_main::kEnding_stage, ending, continued ? 1 : 0); }

void ED_main::Initialize() {
  area = std::make_unique<Play_rect>(Play_rect{0, 0, 640, 480});
  talk = std::make_unique<Talk_main>(Talk_main::kEnding_stage, ending, area.get());
  Load_script();
  frame = 0;
  if (continued) {
    pictures[0] = LoadImageHandle("dat/img/ed/ed_00_00.png");
  } else {
    // Endings other than the three have no pictures of their own.
    pictures[0] = LoadImageHandle("dat/img/ed/ed_00_01.png");
    if (ending >= 0 && ending <= 2) {
      char path[64];
      for (int i = 1; i <= 2; ++i) {
        // Ending 1 loads ed_02_00 and ed_02_01 as pictures 1 and 2. Without this loop, pictures 1
        // and 2 keep -1.
        std::snprintf(path, sizeof path, "dat/img/ed/ed_%02d_%02d.png", ending + 1, i - 1);
        pictures[i] = LoadImageHandle(path);
      }
    }
  }
  Sound_control& sound = Sound_control::Get_instance();
  sound.Stop_bgm();
  sound.Delete_bgm();
  sound.Load_bgm(static_cast<int>(Bgm_id::Ending));
}

void ED_main::Finalize() {
  for (int& p : pictures) {
    ReleaseImageHandle(p);
    // Setting -1 marks each handle as released.
    p = -1;
  }
  if (talk) ReleaseKitHandle(talk->font);
  talk.reset();
  area.reset();
}

void ED_main::Update() {
  if (frame >= kTalk_start) {
    talk->Update();
    // The dialogue starts over from its first row here.
    if (frame == kTalk_start) Load_script();
  }
  ++frame;
  if (frame == 50) Sound_control::Get_instance().Play_scene_bgm(9, 0);
  if (!talk->active) changer->ChangeScene(Scene_id::STAFF_main);
}

void ED_main::Draw() {
  const Shown shown = Pictures_at(ending, continued, talk->row);
  for (int i = 0; i < kPictures; ++i)
    if (shown.picture[i]) DrawImageAt(0, 0, pictures[i], 1);
  SetBlendState(kBlendAlpha, 130);
  DrawRectangle(0, 390, 640, 480, MakeColorValue(0, 0, 0), 1);
  SetBlendState(kBlendNone, 0);
  if (frame >= kTalk_start) talk->Draw();
  // The alpha falls from 255 to 0 by frame 200: at frame 100 it is 127.5, drawn as 127.
  Draw_white_fade(255 - frame * 1.275);
}
