/*
 * Shows the exit picture with one white text line drawn over its top; the picture's handle lives
 * from Initialize to Finalize.
 */
#include "shell/exit_scene.h"

#include "platform/drawing.h"
#include "platform/text.h"

void Exit::Initialize() { image = LoadImageHandle("images/Scene_Exit.png"); }

void Exit::Finalize() { ReleaseImageHandle(image); }

void Exit::Draw() {
  DrawImageAt(0, 0, image, 0);
  DrawTextLine(0, 40, L"ゲームを終了します", MakeColorValue(255, 255, 255), 0);
}
