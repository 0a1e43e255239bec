#pragma once
// The spell-card banner (one per card of the stage) and the aura around the boss while a card
// runs. The manager builds them; their animation and drawing belong to the boss's presentation.
#include <cstdint>

#include "platform/drawing.h"

struct Spell_name {
  float x = 0.0f, y = 0.0f;  // relative to the play area
  uint8_t active = 0;
  wchar_t name[128] = {};
  int32_t font = 0;  // 0 while the banner holds no font
  int32_t width = 0;  // the name's width in pixels
  int32_t frame = 0;
  float size = 0.0f;  // font size
  float speed = 0.0f;
  double angle = 0.0;
};

struct Spell_aura {
  Vertex2D vertex[100];
  float centre_x = 0.0f, centre_y = 0.0f;  // where the collapse starts
  int32_t wave = 30;                        // amplitude of the rim's wave
  uint8_t on = 0;
  int32_t mode = 0;  // 0 off, 1 shown, 2 collapsing
  int32_t frame = 0;
  double angle = 0.0;
  float radius_a = 50.0f, radius_b = 50.0f;
  float radius_max = 250.0f;
  float width = 105.0f;  // ring width
};
