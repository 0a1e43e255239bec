#pragma once
// One screen capture of a run: a rectangle of the draw target, the picture it was last taken
// into, and the request that takes it at the end of this frame's drawing. Its name (a literal)
// names the picture in the headless draw record.
#include <cstdint>

struct Capture_rect {
  Capture_rect(const char* name_, int x_, int y_, int w_, int h_) : name(name_), x(x_), y(y_), w(w_), h(h_) {}
  ~Capture_rect();
  Capture_rect(const Capture_rect&) = delete;
  Capture_rect& operator=(const Capture_rect&) = delete;

  const char* name;
  uint8_t request = 0;
  int handle = -1;  // -1 = none
  int x, y, w, h;

  // A new picture of the rectangle as drawn so far in this pass (the old one released first).
  // False when the picture could not be made or filled.
  bool Grab();
  void Release();
};
