#pragma once
// Stand-in ending: Z goes on to the staff roll.
#include "frontend/stand_in_scene.h"

class ED_main : public Stand_in_scene {
 public:
  ED_main(ISceneChanger* changer, int ending_no, bool continued_flag)
      : Stand_in_scene(changer, L"ED_main", {L"Z: staff roll"}), ending(ending_no), continued(continued_flag) {}

  void Update() override {
    if (Pressed(Key_id::Shot)) changer->ChangeScene(Scene_id::STAFF_main);
  }

  int ending;
  bool continued;
};
