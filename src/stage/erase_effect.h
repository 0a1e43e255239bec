#pragma once
// Stand-in for the erase circle until it is built: a ring that grows from where the ship was hit.
#include "stage/play_rect.h"

class Erase_effect {
 public:
  explicit Erase_effect(Play_rect* area);

  Play_rect* area;
  bool active = false;
  float x = 0, y = 0;
  float radius = 0;
  int frame = 0;

  void Start(float at_x, float at_y);
  void Update();
  void Draw();
};
