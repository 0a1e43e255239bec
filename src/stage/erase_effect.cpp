/*
 * Grows the erase circle from the place of a lost life and draws it as a fading additive disc with
 * two counter-rotating copies of one picture, clipped to the play field.
 */
#include "stage/erase_effect.h"

#include "platform/drawing.h"

Erase_effect::Erase_effect(Play_rect* area_) : area(area_) { image = LoadImageHandle("dat/img/eff/del_en_01.png"); }

Erase_effect::~Erase_effect() { ReleaseImageHandle(image); }

void Erase_effect::Start(float x, float y) {
  circle = Hit_circle{{x, y}, 0.0f};
  frame = 0;
  active = 1;
}

void Erase_effect::Update() {
  if (!active) return;
  if (frame < 10) {
    // Growth adds 65 over frames 0..9, 45 over frames 10..39 and 20 over frames 40..59, so the
    // radius peaks at 130.
    circle.radius += 6.5f;
  } else if (frame < 40) {
    circle.radius += 1.5f;
  } else if (frame < 60) {
    circle.radius += 1.0f;
  }
  // Frame 60 adds nothing; the update at frame 61 ends the circle.
  if (frame > 60) {
    active = 0;
    frame = 0;
  }
  frame += 1;  // so a stopped circle reads 1
}

void Erase_effect::Draw() {
  const Play_rect& a = *area;
  SetClipRect(static_cast<int>(a.x1), static_cast<int>(a.y1), static_cast<int>(a.x2), static_cast<int>(a.y2));
  if (active) {
    const float r = circle.radius;
    const float x = a.x1 + circle.centre.x, y = a.y1 + circle.centre.y;
    // Alpha falls 2 a frame, from 130 at the start to 8 at frame 61.
    SetBlendState(kBlendAdd, 130 - 2 * frame);
    DrawCircleShape(static_cast<int>(x), static_cast<int>(y), static_cast<int>(r), MakeColorValue(150, 150, 150), 1, 1);
    SetDrawTint(0, 0, 155);
    // Two copies turning opposite ways.
    DrawImageRotatedF(x, y, r / 60.0f, frame * 0.3141592653589, image, 1);
    DrawImageRotatedF(x, y, r / 60.0f, frame * -0.3141592653589, image, 1);
    SetDrawTint(255, 255, 255);
    SetBlendState(kBlendNone, 0);
  }
  // The clip goes back to the whole screen whether or not the circle was drawn.
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
}
