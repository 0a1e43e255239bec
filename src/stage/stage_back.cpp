/*
 * Draws the field as a flat colour for each stage with scrolling stripes, clipped to the field.
 */
#include "stage/stage_back.h"

#include "platform/drawing.h"

Stage_back::Stage_back(float x_, int stage_, int character_, float y_, float width_, float height_)
    : x(x_), y(y_), width(width_), height(height_), stage(stage_), character(character_) {}

void Stage_back::Draw() {
  const int x1 = static_cast<int>(x), y1 = static_cast<int>(y);
  const int x2 = static_cast<int>(x + width), y2 = static_cast<int>(y + height);
  SetClipRect(x1, y1, x2, y2);
  // The shade repeats every eight stages: stage 1 gives 32 and stage 8 gives 20.
  const int shade = 20 + 12 * (stage % 8);
  DrawRectangle(x1, y1, x2, y2, MakeColorValue(shade / 2, shade / 2, shade), 1);
  // Stripes scroll down one pixel a frame.
  for (int k = -1; k < 8; ++k) {
    // Starting at k = -1 fills the gap that the scroll opens at the top.
    const int top = y1 + k * 64 + back.frame % 64;
    DrawRectangle(x1, top, x2, top + 4, MakeColorValue(shade, shade, shade + 40), 1);
  }
  if (spell_card > 0 && game_state != 3) DrawRectangle(x1, y1, x2, y2, MakeColorValue(60, 0, 80), 1);
  SetClipRect(0, 0, 640, 480);
}
