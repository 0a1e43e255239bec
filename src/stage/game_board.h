#pragma once
// Stand-in for the score board until it is built: the run's values as plain text beside the field,
// the shown score rolling toward the score.
#include <cstdint>

class Game_board {
 public:
  Game_board(int character, int difficulty, int stage, bool practice);

  int character, difficulty, stage;
  bool practice;
  int32_t score = 0, lives = 0, bombs = 0, flash = 0, power = 0, point = 0, point_count = 0, graze = 0;
  int32_t shown_score = 0;

  // Display only: the shown score rolls toward the score.
  void Calc();
  void Draw();
};
