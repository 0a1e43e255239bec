#pragma once
// The screen flash: a rectangle of one colour that fades in, holds and fades out, drawn at one of
// three layers of the play field (2 under everything but the background, 1 over the boss, 0 on
// top). A new start replaces a running flash, its layer included.
#include "shell/singleton.h"

class FLASH_SCREEN : public Singleton<FLASH_SCREEN> {
  friend class Singleton<FLASH_SCREEN>;

 public:
  bool active = false;
  int frame = 0;     // play frames since the start
  int duration = 0;  // play frames in all
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int colour;        // white when built; only a coloured start changes it, the end sets it back
  int fade_in = 0, fade_out = 0;
  int layer = 0;     // the Draw call that shows it

  // 60 frames in the current colour, fading 20 in and 20 out, on layer 2.
  void Set();
  // 150 frames in this colour, at full strength at once and fading out over the last 75, on layer 2.
  void Set_color(int colour_value);
  // A flash of its own timing over the whole screen in the current colour (a bomb's start uses 30,
  // 20, 5 on layer 1).
  void Start(int on_layer, int frames, int frames_in = 0, int frames_out = 0);
  void Update();
  void Draw(int on_layer);
  // Back to the built state (the run's end).
  void Stop();

 private:
  FLASH_SCREEN();
};
