#pragma once
// Stand-in configuration screen.
#include "frontend/stand_in_scene.h"

class Config : public Stand_in_scene {
 public:
  explicit Config(ISceneChanger* changer) : Stand_in_scene(changer, L"Config", {L"Z or X: back to the menu"}) {}

  void Update() override {
    if (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb)) changer->ChangeScene(Scene_id::Menu);
  }
};
