#pragma once
// The frame loop's clear flag as a fresh process has it (on). A scene that keeps its picture under
// the next pass (the staff roll, the extra stage's last boss) turns it off, and whatever runs after
// it would draw its first pass over that picture.
#include "shell/save_dat.h"

inline void Fresh_clear_screen() {
  // A save not built yet is built with the flag on; building it here would read the save file.
  if (SAVE_dat* save = SAVE_dat::If_built()) save->clear_screen = true;
}
