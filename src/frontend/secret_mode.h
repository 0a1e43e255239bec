#pragma once
// Stand-in unlock announcements: Z or X back to the menu.
#include "frontend/stand_in_scene.h"

class Secret_mode : public Stand_in_scene {
 public:
  explicit Secret_mode(ISceneChanger* changer) : Stand_in_scene(changer, L"Secret_mode", {L"Z or X: back to the menu"}) {}

  void Update() override {
    if (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb)) changer->ChangeScene(Scene_id::Menu);
  }
};
