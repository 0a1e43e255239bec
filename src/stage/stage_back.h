#pragma once
// Stand-in for the stage background until the 3D backgrounds are built: a coloured field with
// scrolling stripes, with the fields and calls the run uses.

// The 3D background's own copies of the run's state.
struct Back_3d {
  int game_state = 0;
  int spell_card = 0;
  int boss_phase = 0;
  int stage_frame = 0;
  int frame = 0;
  void Calc() { frame += 1; }
};

class Stage_back {
 public:
  Stage_back(float x, int stage, int character, float y, float width, float height);

  Back_3d back;
  float x, y, width, height;
  int stage;
  int character;
  int game_state = 0;
  int spell_card = 0;
  int boss_phase = 0;
  int stage_frame = 0;
  int frame = 0;

  void Draw();
};
