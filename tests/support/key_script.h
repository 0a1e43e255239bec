#pragma once
// A headless key script for walking the scenes: passes of held keys, built a press or a wait at a time.
#include <vector>

#include "platform/headless/headless.h"

struct Key_script : std::vector<headless::InputPass> {
  using std::vector<headless::InputPass>::vector;
  // The key held for one pass, then released for one.
  void press(int key) {
    push_back({{key}, 0});
    push_back({{}, 0});
  }
  void wait(int passes) {
    for (int i = 0; i < passes; ++i) push_back({{}, 0});
  }
};
