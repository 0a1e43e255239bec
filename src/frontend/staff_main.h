#pragma once
// Stand-in staff roll: Z goes on to the ranking.
#include "frontend/stand_in_scene.h"
#include "shell/save_dat.h"

class STAFF_main : public Stand_in_scene {
 public:
  explicit STAFF_main(ISceneChanger* changer) : Stand_in_scene(changer, L"STAFF_main", {L"Z: ranking"}) {
    // The pass after the roll starts keeps the last picture (no clear).
    SAVE_dat::Get_instance().clear_screen = false;
  }

  void Update() override {
    if (Pressed(Key_id::Shot)) changer->ChangeScene(Scene_id::Result);
  }
};
