#pragma once
// The program: start-up, the frame loop and shut-down. Returns 0, or 1 when the kit could not start
// (no usable video driver, no OpenGL 3.3), after saying what is missing on stderr.
#include "shell/scene_mgr.h"

int WinMain();
// The same with another scene table (tests drive the loop with scenes that log their calls).
int WinMain(const Scene_factory& factory);

// One pass of the frame loop: pump, clear, input, scene update, effect update on logic frames,
// draw, sound, slow-motion count-down, limiter and present. False when the loop must end (the window
// closed, a frame call failed or the exit scene was built).
bool Frame_loop_pass(SceneMgr& manager, int colour_mode);

// The effect update, run on logic frames between the scene update and the drawing: the effect
// pool's own by default; tests put a logging one in its place (nullptr puts the default back).
void Set_effect_update(void (*update)());
