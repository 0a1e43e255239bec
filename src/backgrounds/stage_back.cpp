#include "backgrounds/stage_back.h"

#include <cstdio>

#include "platform/window.h"

namespace {

constexpr int kTalkState = 3;  // GAME_state::Talk: no spell layer during the dialogue

// The spell-card picture i of a stage: stage 6 borrows stage 5's after its own two, stage 7 stage
// 6's after its own four, and stage 0 uses stage 7's.
void Spell_path(int stage, int i, char (&path)[32]) {
  int set = stage, number = i;
  if (stage == 0) set = 7;
  if (stage == 6 && i >= 2) set = 5, number = i - 2;
  if (stage == 7 && i >= 4) set = 6, number = i - 4;
  std::snprintf(path, sizeof path, "dat/img/spell_back/%02d_%02d.png", set, number);
}

}  // namespace

Stage_back::Stage_back(float x, int stage_, int character_, float y, float w, float h)
    : field_x(x), field_y(y), field_w(w), field_h(h), stage(stage_), character(character_) {
  back = new Back_3d(stage, character, field_x, field_y, field_w, field_h);
  // The spell pictures load at once; the play object keeps background loading on around us.
  SetAsyncLoading(0);
  if (stage >= 0 && stage <= 7) {
    char path[32];
    for (int i = 0; i < 16; ++i) {
      Spell_path(stage, i, path);
      spell_graph[i] = LoadImageHandle(path, 0);
    }
  }
  SetAsyncLoading(1);
}

Stage_back::~Stage_back() {
  delete back;
  for (int handle : spell_graph) ReleaseImageHandle(handle, 0);
}

Stage_back::Clip Stage_back::Field_clip() const {
  using back_draw::Trunc;
  return {Trunc(field_x), Trunc(field_y), Trunc(field_x + field_w), Trunc(field_y + field_h)};
}

void Stage_back::Draw() {
  const Clip field = Field_clip();
  SetClipRect(field.x1, field.y1, field.x2, field.y2);
  if (Draws_stage()) back->Draw();
  if (spell_card > 0 && game_state != kTalkState) Draw_spell();
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}

void Stage_back::Draw_graph(float x, float y, int handle, int, int, double scale, double angle) {
  DrawImageRotatedF(field_x + x, field_y + y, scale, angle, handle, 1, 0);
}
