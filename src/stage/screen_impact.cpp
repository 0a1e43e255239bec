#include "stage/screen_impact.h"

#include "shell/stg_set.h"

void SCREEN_IMPACT::Start(int strength, int frames) {
  active = true;
  frame = 0;
  duration = frames;
  power = strength;
}

void SCREEN_IMPACT::Update() {
  if (!active) return;
  ox = Rand_range(power);
  oy = Rand_range(power);
  frame += 1;
  if (frame >= duration) Stop();
}

void SCREEN_IMPACT::Stop() {
  active = false;
  frame = duration = power = 0;
  ox = oy = 0;
}
