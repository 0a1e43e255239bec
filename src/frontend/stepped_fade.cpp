/*
 * Draws the black overlay for the current frame, then advances the fade, returning it to none once
 * the frame reaches length.
 */
#include "frontend/stepped_fade.h"

#include "frontend/fade_rect.h"

bool Draw_stepped_fade(int& state, int& frame, int length) {
  // A zero or negative length draws nothing and never ends the fade.
  if (state == kStepped_fade_none || length <= 0) return false;
  const int step = 255 / length;
  Draw_black_fade(state == kStepped_fade_in ? 255 - step * frame : step * frame);
  ++frame;
  if (frame < length) return false;
  const bool out = state == kStepped_fade_out;
  state = kStepped_fade_none;
  frame = 0;
  return out;
}
