/*
 * Runs one full-screen flash at a time. Start sets its timing and layer. Update counts frames, and
 * at the end it restores the white colour and the 640 by 480 rectangle. Draw is called once per
 * layer and draws the flash only on its own layer.
 */
#include "stage/flash_screen.h"

#include "platform/drawing.h"

namespace {
constexpr int kWhite = 0xFFFFFF;  // MakeColorValue(255, 255, 255)
}

FLASH_SCREEN::FLASH_SCREEN() : colour(kWhite) {}

void FLASH_SCREEN::Start(int on_layer, int frames, int frames_in, int frames_out) {
  active = true;
  frame = 0;
  duration = frames;
  fade_in = frames_in;
  fade_out = frames_out;
  x1 = y1 = 0;
  x2 = 640;
  y2 = 480;
  layer = on_layer;
}

void FLASH_SCREEN::Set() { Start(2, 60, 20, 20); }

void FLASH_SCREEN::Set_color(int colour_value) {
  Start(2, 150, 0, 75);
  colour = colour_value;
}

void FLASH_SCREEN::Update() {
  if (!active) return;
  frame += 1;
  if (frame < duration) return;
  // Set keeps the current colour, so a colour lasts only until its flash ends here.
  frame = duration = 0;
  active = false;
  x1 = y1 = 0;
  x2 = 640;
  y2 = 480;
  colour = kWhite;
}

void FLASH_SCREEN::Draw(int on_layer) {
  if (!active || layer != on_layer) return;
  // Integer steps: 255 / 20 = 12 a frame. A fade of 0 frames takes neither branch.
  int a = 255;
  if (frame < fade_in) {
    // With fade_in 20, the alpha climbs 0, 12, 24 and so on to 228 at frame 19.
    a = frame * (255 / fade_in);
  } else if (frame >= duration - fade_out && fade_out > 0) {
    // Set_color's fade_out of 75 steps by 3: 255 at frame 75 and 33 at frame 149.
    a = 255 - (frame + fade_out - duration) * (255 / fade_out);
  }
  SetBlendState(kBlendAlpha, a);
  DrawRectangle(x1, y1, x2, y2, colour, 1);
  SetBlendState(kBlendNone, 0);
}

void FLASH_SCREEN::Stop() {
  active = false;
  frame = duration = 0;
  x1 = y1 = x2 = y2 = 0;
  colour = kWhite;
  fade_in = fade_out = 0;
  layer = 0;
}
