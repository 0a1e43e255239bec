#include "platform/input.h"

#include <cstring>

#include "platform/backend.h"
#include "platform/headless/headless_state.h"
#include "platform/sdl/sdl_window.h"

int ReadAllKeyStates(uint8_t keys[256]) {
  if (!keys) return -1;
  if (KitIsHeadless()) {
    std::memcpy(keys, headless::internal::KeyStates(), 256);
    return 0;
  }
  SdlReadKeys(keys);
  return 0;
}

int ReadPadButtons(int input_type) {
  if (input_type != kInputPad1) return 0;
  return KitIsHeadless() ? headless::internal::PadBits() : SdlReadPad();
}
