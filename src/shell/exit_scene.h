#pragma once
// The exit scene: building it tells the frame loop to stop after this pass's drawing.
#include "shell/base_scene.h"

class Exit : public BaseScene {
 public:
  explicit Exit(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Finalize() override;
  void Update() override {}
  void Draw() override;
};
