#pragma once
// The program: start-up, the frame loop and shut-down. Returns 0 in every case.
#include "shell/scene_mgr.h"

int WinMain();
// The same with another scene table (tests drive the loop with scenes that log their calls).
int WinMain(const Scene_factory& factory);

// The effect update, run on logic frames between the scene update and the drawing. The effects
// code installs it; until then nothing runs there.
void Set_effect_update(void (*update)());

// The archive key string the data archives are opened with; it must match the shipped archives.
extern const wchar_t* const kArchive_key_string;
