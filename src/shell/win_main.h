#pragma once
// The program: start-up, the frame loop and shut-down. Returns 0, or 1 when the kit could not start
// (no usable video driver, no OpenGL 3.3), after saying what is missing on stderr.
#include <functional>

#include "shell/scene_mgr.h"

// The game hands in what the layers above the shell make of it (src/game/ assembles them; tests
// drive the loop with scenes and hooks that log their calls).
struct Game_parts {
  Scene_factory scenes;
  // Run on logic frames between the scene update and the drawing (the effect pool's update).
  std::function<void()> logic_frame_update;
  // A benchmark times the parts of a pass through these: called after the updates and after the
  // draw. With the limit off, the 60 fps limiter still meters but never sleeps, so a pass takes
  // only its own time.
  std::function<void()> after_update = nullptr, after_draw = nullptr;
  bool limit_rate = true;
};

int WinMain(const Game_parts& parts);

// One pass of the frame loop: pump, clear, input, scene update, the logic-frame update, draw,
// sound, slow-motion count-down, limiter and present. False when the loop must end (the window
// closed, a frame call failed or the exit scene was built).
bool Frame_loop_pass(SceneMgr& manager, const Game_parts& parts, int colour_mode);
