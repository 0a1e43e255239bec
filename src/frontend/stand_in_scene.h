#pragma once
// A scene that is not built yet: it shows its name and what its keys do, and moves on by key, so
// that the whole scene graph can be walked. Each real scene replaces its stand-in.
#include <string>
#include <vector>

#include "shell/base_scene.h"
#include "shell/key_id.h"

class Stand_in_scene : public BaseScene {
 public:
  Stand_in_scene(ISceneChanger* changer, std::wstring name, std::vector<std::wstring> help);
  void Draw() override;

 protected:
  // True on the logic frame the key went down.
  static bool Pressed(int key);

  std::wstring name_;
  std::vector<std::wstring> help_;
};
