#include "stage/talk_main.h"

#include <string>

#include "platform/drawing.h"
#include "platform/text.h"

namespace {
constexpr int kLines = 3;
constexpr int kLine_frames = 120;
}  // namespace

Talk_main::Talk_main(int stage_, int character_, Play_rect* area_)
    : stage(stage_), character(character_), area(area_) {}

void Talk_main::Load(int stage_, int character_, int n) {
  stage = stage_;
  character = character_;
  number = n;
  line = 0;
  frame = 0;
  active = true;
}

void Talk_main::Update() {
  if (!active) return;
  frame += 1;
  const bool advance = keys && (*keys)[Key_id::Shot] == 1;
  if (advance || frame >= kLine_frames) {
    line += 1;
    frame = 0;
  }
  if (line >= kLines) active = false;
}

void Talk_main::Draw() {
  if (!active) return;
  DrawRectangle(52, 380, 396, 450, MakeColorValue(0, 0, 40), 1);
  DrawPlainText(64, 400, MakeColorValue(255, 255, 255),
                L"dialogue " + std::to_wstring(number) + L", line " + std::to_wstring(line + 1));
}
