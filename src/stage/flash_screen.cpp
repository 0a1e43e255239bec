#include "stage/flash_screen.h"

#include "platform/drawing.h"

void FLASH_SCREEN::Start(int on_layer, int frames) {
  active = true;
  frame = 0;
  duration = frames;
  layer = on_layer;
}

void FLASH_SCREEN::Update() {
  if (!active) return;
  frame += 1;
  if (frame >= duration) Stop();
}

void FLASH_SCREEN::Draw(int on_layer) {
  if (!active || layer != on_layer || duration <= 0) return;
  SetBlendState(kBlendAlpha, 255 - frame * 255 / duration);
  DrawRectangle(x1, y1, x2, y2, MakeColorValue(r, g, b), 1);
  SetBlendState(kBlendNone, 0);
}

void FLASH_SCREEN::Stop() {
  active = false;
  frame = duration = 0;
  x1 = y1 = 0;
  x2 = 640;
  y2 = 480;
  r = g = b = 255;
}
