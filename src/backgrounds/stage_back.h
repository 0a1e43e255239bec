#pragma once
// The background the play object owns for one stage: the stage's 3D background and, while a spell
// card is up, an animated spell-card layer of the stage's own over it.
#include "backgrounds/back_3d.h"

class Stage_back {
 public:
  // Argument order as the play object passes it: field x, stage, character, field y, width, height.
  Stage_back(float field_x, int stage, int character, float field_y, float field_w, float field_h);
  ~Stage_back();
  Stage_back(const Stage_back&) = delete;
  Stage_back& operator=(const Stage_back&) = delete;

  // The field as Draw clips to it (right and bottom exclusive).
  struct Clip {
    int x1, y1, x2, y2;
  };
  Clip Field_clip() const;
  void Draw();
  // True when the next Draw reads the target (see Back_3d::Reads_target).
  bool Reads_target() const { return Draws_stage() && back->Reads_target(); }
  void Draw_spell();
  // Relative to the field origin; the two arguments after the handle are not used.
  void Draw_graph(float x, float y, int handle, int unused1, int unused2, double scale, double angle);

  Back_3d* back = nullptr;  // owned
  int spell_graph[16] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  float field_x, field_y, field_w, field_h;
  int frame = 0;
  int stage_frame = 0;
  int stage;
  int game_state = 0;
  int character;
  int spell_card = 0;
  int boss_phase = 0;

 private:
  // In the extra stage boss's phase 20 only the spell layer is drawn.
  bool Draws_stage() const { return !(stage == 7 && boss_phase == 20); }
  void Spell_stage1();
  void Spell_stage2();
  void Spell_stage3(bool extra);
  void Spell_stage4();
  void Spell_stage5(int p, int q, int r);
  void Spell_stage6(int s, int t);
  void Spell_stage7();
};
