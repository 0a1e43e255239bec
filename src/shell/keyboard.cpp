/*
 * Each pass, a down key's held count rises and its released count resets; an up key's does the
 * reverse.
 */
#include "shell/keyboard.h"

#include <cstdint>

#include "platform/input.h"

void Keyboard::Update() {
  uint8_t keys[256] = {};
  ReadAllKeyStates(keys);
  for (int k = 0; k < 256; ++k) {
    if (keys[k] != 0) {
      if (released[k] > 0) released[k] = 0;
      ++held[k];
    } else {
      if (held[k] > 0) held[k] = 0;
      ++released[k];
    }
  }
}
