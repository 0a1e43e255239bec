#pragma once
// Stand-in for the screen shake until it is built: a shake of a given strength and length moves
// the play field by a random offset every frame it runs (two draws, x first).
#include "shell/singleton.h"

class SCREEN_IMPACT : public Singleton<SCREEN_IMPACT> {
  friend class Singleton<SCREEN_IMPACT>;

 public:
  bool active = false;
  int frame = 0;
  int duration = 0;
  int power = 0;
  int ox = 0, oy = 0;  // the offsets of this frame

  void Start(int strength, int frames);
  void Update();
  // Every value back to 0.
  void Stop();

 private:
  SCREEN_IMPACT() = default;
};
