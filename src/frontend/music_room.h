#pragma once
// Stand-in music room.
#include "frontend/stand_in_scene.h"

class Music_room : public Stand_in_scene {
 public:
  explicit Music_room(ISceneChanger* changer) : Stand_in_scene(changer, L"Music_room", {L"Z or X: back to the menu"}) {}

  void Update() override {
    if (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb)) changer->ChangeScene(Scene_id::Menu);
  }
};
