#pragma once
// The erase circle: when a life is lost, a circle grows from the place of the loss for 61 play
// frames and the collision pass cancels every enemy and boss bullet it touches. The run builds one
// per stage, starts it on a lost life and grows it once per play frame.
#include <cstdint>

#include "stage/hit_circle.h"
#include "stage/play_rect.h"

class Erase_effect {
 public:
  explicit Erase_effect(Play_rect* area);
  // The picture goes with the circle (a new one is built for every stage).
  ~Erase_effect();
  Erase_effect(const Erase_effect&) = delete;
  Erase_effect& operator=(const Erase_effect&) = delete;

  Hit_circle circle;  // centre in field coordinates; it stays where the life was lost
  Play_rect* area;
  uint8_t active = 0;
  int frame = 0;
  int image = -1;

  // A lost life at (x, y); a new loss restarts a running circle.
  void Start(float x, float y);
  // One play frame of growth while active.
  void Update();
  void Draw();
};
