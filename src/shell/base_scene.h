#pragma once
// The base of every scene: its main picture and the manager it reports scene changes to.
#include "shell/scene_changer.h"
#include "shell/task.h"

class BaseScene : public Task {
 public:
  explicit BaseScene(ISceneChanger* scene_changer) : changer(scene_changer) {}

  int image = 0;  // the scene's main picture; 0 = none
  ISceneChanger* changer;
};
