#pragma once
// Stand-in for the screen flash until it is built: a coloured rectangle over one of three layers
// of the play field that fades out over its duration.
#include "shell/singleton.h"

class FLASH_SCREEN : public Singleton<FLASH_SCREEN> {
  friend class Singleton<FLASH_SCREEN>;

 public:
  bool active = false;
  int frame = 0;
  int duration = 0;
  int layer = 0;
  int x1 = 0, y1 = 0, x2 = 640, y2 = 480;
  int r = 255, g = 255, b = 255;

  void Start(int on_layer, int frames);
  void Update();
  void Draw(int on_layer);
  void Stop();

 private:
  FLASH_SCREEN() = default;
};
