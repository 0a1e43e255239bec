#pragma once
// Slow motion: while on, only every divisor-th pass is a logic frame.
#include "shell/singleton.h"

class Game_spd : public Singleton<Game_spd> {
  friend class Singleton<Game_spd>;

 public:
  bool slow = false;
  int divisor = 3;
  int counter = 0;

  // Every reader in one pass sees the same answer: the count-down runs near the end of the pass.
  bool Is_logic_frame() const { return counter % divisor == 0; }
  // The frame loop's count-down (one step per pass); the pass that sees 0 ends slow motion.
  void Count_down();
  // Back to normal speed (next stage, end of a run).
  void Reset() {
    slow = false;
    divisor = 3;
    counter = 0;
  }

 private:
  Game_spd() = default;
};
