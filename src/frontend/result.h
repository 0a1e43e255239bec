#pragma once
// Stand-in ranking: after a run it goes on to the replay room, otherwise back to the menu.
#include "frontend/stand_in_scene.h"

class Result : public Stand_in_scene {
 public:
  Result(ISceneChanger* changer, bool result_mode)
      : Stand_in_scene(changer, L"Result", {L"Z or X: go on"}), mode(result_mode ? 1 : 0) {}

  void Update() override {
    if (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb))
      changer->ChangeScene(mode == 1 ? Scene_id::ReplayRoom : Scene_id::Menu);
  }

  int mode;  // 0 view, 1 name entry
};
