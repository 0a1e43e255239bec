/*
 * Keeps at most one picture handle per capture, dropping the previous one before each grab and in
 * the destructor, with -1 marking none.
 */
#include "stage/capture_rect.h"

#include "platform/drawing.h"

Capture_rect::~Capture_rect() { Release(); }

void Capture_rect::Release() {
  if (handle != -1) ReleaseImageHandle(handle);
  handle = -1;
}

bool Capture_rect::Grab() {
  Release();
  handle = MakeDrawableImage(w, h, 0, name);
  if (handle == -1) return false;
  return CaptureDrawTarget(x, y, x + w, y + h, handle) == 0;
}
