#pragma once
// Stand-in boot scene until the real loading screen lands: shows its name, then the title menu.
#include "shell/base_scene.h"

class First_Load : public BaseScene {
 public:
  explicit First_Load(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Update() override;
  void Draw() override;

  int frame = 0;
};
