/*
 * Reads keys and pad bits from the platform backend; any input type but the first pad gives 0.
 */
#include "platform/input.h"

#include "platform/platform_backend.h"


int ReadAllKeyStates(uint8_t keys[256]) {
  if (!keys) return -1;
  Platform().ReadKeys(keys);
  return 0;
}

int ReadPadButtons(int input_type) {
  if (input_type != kInputPad1) return 0;
  return Platform().ReadPad();
}
