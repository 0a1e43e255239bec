#include "shell/first_load.h"

#include "platform/drawing.h"
#include "platform/text.h"
#include "shell/sound_control.h"

void First_Load::Initialize() {
  frame = 0;
  Sound_control::Get_instance().Stop_bgm();
}

void First_Load::Update() {
  if (frame >= 30) changer->ChangeScene(Scene_id::Menu);
}

void First_Load::Draw() {
  DrawTextLine(0, 0, L"First_Load", MakeColorValue(255, 255, 255));
  ++frame;
}
