#pragma once
// The game's scene table: which class each Scene_id builds, with the arguments it takes from the
// run parameters.
#include <memory>

#include "shell/scene_mgr.h"

std::unique_ptr<Task> Make_scene(Scene_id id, SceneMgr& manager);
