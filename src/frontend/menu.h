#pragma once
// Stand-in title menu: a cursor list of the menu's roads, and the idle demonstration.
#include "frontend/stand_in_scene.h"

class Menu : public Stand_in_scene {
 public:
  explicit Menu(ISceneChanger* changer);
  void Update() override;
  void Draw() override;

  int cursor = 0;
  int idle = 0;  // logic frames without a key

 private:
  void Select();
  void Start_demo();
};
