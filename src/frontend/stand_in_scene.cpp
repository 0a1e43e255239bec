#include "frontend/stand_in_scene.h"

#include <utility>

#include "platform/drawing.h"
#include "platform/text.h"
#include "shell/controller.h"

Stand_in_scene::Stand_in_scene(ISceneChanger* changer, std::wstring name, std::vector<std::wstring> help)
    : BaseScene(changer), name_(std::move(name)), help_(std::move(help)) {}

bool Stand_in_scene::Pressed(int key) {
  const Controller& c = Controller::Get_instance();
  // The key goes through the controller's key map, and a held count of exactly 1 marks its first
  // frame.
  return c.held[c.map[key]] == 1;
}

void Stand_in_scene::Draw() {
  const int white = MakeColorValue(255, 255, 255);
  DrawTextLine(40, 40, name_ + L" (stand-in)", white);
  int y = 100;
  for (const auto& line : help_) {
    DrawTextLine(40, y, line, MakeColorValue(200, 200, 200));
    y += 24;
  }
}
