#pragma once
// The screen shake and flash as the effect sequences start them: one place that knows how the shake
// and the flash are started, so the sequences read as their timelines.
#include "stage/flash_screen.h"
#include "stage/screen_impact.h"

// A shake of the play field with this amplitude on both axes for this many play frames.
inline void Start_effect_shake(int amplitude, int frames) { SCREEN_IMPACT::Get_instance().Start(amplitude, frames); }

// The white flash over the whole screen, at the flash layer drawn last (60 frames).
inline void Start_effect_flash() {
  FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
  flash.x1 = flash.y1 = 0;
  flash.x2 = 640;
  flash.y2 = 480;
  flash.Start(2, 60);
}
