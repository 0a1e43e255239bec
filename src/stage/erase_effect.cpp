#include "stage/erase_effect.h"

#include "platform/drawing.h"

Erase_effect::Erase_effect(Play_rect* area_) : area(area_) {}

void Erase_effect::Start(float at_x, float at_y) {
  x = at_x;
  y = at_y;
  radius = 0;
  frame = 0;
  active = true;
}

void Erase_effect::Update() {
  if (!active) return;
  radius += 8.0f;
  frame += 1;
  if (radius > 600.0f) active = false;
}

void Erase_effect::Draw() {
  if (!active) return;
  DrawCircleShape(static_cast<int>(area->x1 + x), static_cast<int>(area->y1 + y), static_cast<int>(radius),
                  MakeColorValue(255, 255, 255), 0, 2);
}
