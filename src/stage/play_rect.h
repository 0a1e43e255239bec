#pragma once
// The play field's rectangle on screen: (32,16)-(416,464), shifted every play frame by the screen
// shake. Everything on the field is drawn at (x1 + x, y1 + y).
struct Play_rect {
  float x1 = 32.0f;
  float y1 = 16.0f;
  float x2 = 416.0f;
  float y2 = 464.0f;
};
