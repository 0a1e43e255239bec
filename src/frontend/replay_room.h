#pragma once
// Stand-in replay room: any key moves on (to the unlock screen after a run, else to the menu).
#include "frontend/stand_in_scene.h"

class ReplayRoom : public Stand_in_scene {
 public:
  ReplayRoom(ISceneChanger* changer, int replay_room_mode)
      : Stand_in_scene(changer, L"ReplayRoom", {L"Z or X: go on"}), mode(replay_room_mode) {}

  void Update() override {
    if (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb))
      changer->ChangeScene(mode == 0 ? Scene_id::Menu : Scene_id::Secret_mode);
  }

  int mode;  // 0 browse, 1 offer to save the finished run, 2 the run cannot be saved
};
