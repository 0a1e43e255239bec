#pragma once
// Stand-in for the in-stage dialogue until it is built: a dialogue of three lines, each advanced by
// a new press of the shot key (from the run's own key counts) or after 120 frames.
#include "stage/play_keys.h"
#include "stage/play_rect.h"

class Talk_main {
 public:
  Talk_main(int stage, int character, Play_rect* area);

  int stage;
  int character;
  Play_rect* area;
  const Play_keys* keys = nullptr;
  bool active = false;
  bool boss_entry = false;  // the boss may enter while the dialogue is on screen
  int font = -1;
  int number = 0;  // the dialogue of the stage (0, 1, 2)
  int line = 0;
  int frame = 0;

  void Load(int stage, int character, int n);
  void Update();
  void Draw();
};
