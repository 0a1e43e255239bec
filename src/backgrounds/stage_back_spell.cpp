// The spell-card layers: an animated 2D picture of each stage's own, laid over the 3D background
// while a spell card is up. They run on Stage_back::frame; x and y here are screen coordinates.
#include <cmath>

#include "backgrounds/stage_back.h"
#include "platform/window.h"

using namespace back_draw;

namespace {

// A leaf of the drifting bands: its picture (g1..g5), speed m, phase a, row y and scale (the
// single-precision constant, widened).
struct Leaf {
  // The x of a leaf wraps through Mod(m * (frame + a), 700), so m is its pixels per frame and a
  // shifts where it starts; y is its row below the field top.
  int image, m, a, y;
  float scale;
};

// Band A drifts left: x = 600 - Mod(m * (f + a), 700) from the field's left edge. For the first
// leaf at frame 0, Mod(4 * 120, 700) = 480, so it starts at 120 and jumps back to 600 when the
// product reaches 700.
constexpr Leaf kBandA[15] = {
    {1, 4, 120, 0, -0.6f},   {2, 5, 310, 50, -0.7f},  {3, 3, 160, 130, -0.5f}, {4, 4, 210, 190, -0.7f},
    {5, 5, 260, 240, -0.6f}, {1, 3, 100, 300, -0.5f}, {2, 4, 400, 370, -0.7f}, {3, 5, 210, 430, -0.6f},
    {4, 3, 420, 470, -0.5f}, {5, 5, 20, 140, -0.7f},  {1, 3, 300, 120, -0.6f}, {2, 4, 200, 450, -0.7f},
    {3, 5, 410, 410, -0.5f}, {4, 3, 220, 350, -0.6f}, {5, 5, 220, 320, -0.5f},
};
// Band B drifts right: x = Mod(m * (f + a), 700) - 150, so it runs from -150 to 549 before
// wrapping.
constexpr Leaf kBandB[15] = {
    {1, 3, 120, 0, 0.9f},   {2, 5, 310, 50, 1.0f},  {3, 4, 160, 130, 1.1f}, {4, 3, 210, 190, 0.9f},
    {5, 5, 260, 240, 1.0f}, {1, 4, 100, 300, 1.1f}, {2, 3, 400, 370, 0.9f}, {3, 5, 210, 430, 1.0f},
    {4, 4, 420, 470, 1.1f}, {5, 3, 20, 140, 0.9f},  {1, 4, 200, 200, 1.1f}, {2, 3, 300, 470, 0.8f},
    {3, 5, 110, 330, 1.1f}, {4, 4, 320, 370, 1.0f}, {5, 3, 120, 440, 0.8f},
};

}  // namespace

void Stage_back::Draw_spell() {
  switch (stage) {
    case 0: break;
    case 1: Spell_stage1(); break;
    case 2: Spell_stage2(); break;
    case 3: Spell_stage3(false); break;
    case 4: Spell_stage4(); break;
    // Stage 5 passes its two tiles first (g1, g2), then its centre picture (g0).
    case 5: Spell_stage5(spell_graph[1], spell_graph[2], spell_graph[0]); break;
    case 6:
      // Slots 2 to 4 of stage 6 hold stage 5's pictures 0 to 2, so this call uses the same tiles
      // and centre as stage 5 itself.
      if (boss_phase < 2)
        Spell_stage5(spell_graph[3], spell_graph[4], spell_graph[2]);
      else
        Spell_stage6(spell_graph[1], spell_graph[0]);
      break;
    case 7: Spell_stage7(); break;
    // Any stage outside 0..7 only prints debug text and draws no layer.
    default: PrintDebugText(L"ステージ数が異常です"); break;
  }
}

void Stage_back::Spell_stage1() {
  const int* g = spell_graph;
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  // The two copies of g2 swap sine and cosine, so they trace mirrored paths around the field
  // centre.
  const int t = f + 2000;
  Alpha(255);
  Tint(100, 0, 100);
  ImgScreen(g[2], float(cx + 150 * std::sin(t * kPi / 530)), float(cy + 50 + 200 * std::cos(t * kPi / 1050)), 1, 0);
  Alpha(100);
  ImgScreen(g[2], float(cx + 150 * std::cos(t * kPi / 530)), float(cy + 50 + 200 * std::sin(t * kPi / 1050)), 1, kPi);
  // A 512-pixel tile scrolling down a pixel a frame.
  Tint(150, 150, 0);
  Alpha(100);
  const int r = Mod(f, 512);
  DrawImageAtF(field_x, field_y + float(r), g[1], 1);
  DrawImageAtF(field_x, field_y + float(r - 512), g[1], 1);
  Tint(255, 255, 255);
  Alpha(255);
  // The centre picture is drawn last at full alpha, over both the orbiting copies and the tile.
  ImgScreen(g[0], cx, cy, 0.7, 0);
  // Blend and tint go back to opaque and white so that later drawing starts from the defaults.
  Opaque();
  Tint(255, 255, 255);
}

void Stage_back::Spell_stage2() {
  const int* g = spell_graph;
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  Add(105 - Trunc(100 * std::sin(f * kPi / 310)));
  Tint(0, 150, 100);
  ImgScreen(g[0], cx, cy, 2 + 1.3 * std::sin(f * kPi / 310), -f * kPi / 190);
  Tint(255, 255, 255);
  Alpha(155);
  ImgScreen(g[4], cx, cy, 0.7, 0);
  Alpha(205 - Trunc(-150 * std::sin(f * kPi / 400)));
  Tint(100, 50, 50);
  ImgScreen(g[1], float(cx + 300 * std::sin(f * kPi / 123)), float(cy + 300 * std::cos(f * kPi / 405)), 2, 0);
  Alpha(170 - Trunc(-80 * std::cos(f * kPi / 400)));
  ImgScreen(g[2], float(cx + 150 * std::cos(f * kPi / 123)), float(cy + 150 * std::sin(f * kPi / 405)), 1, kPi);
  Tint(255, 255, 255);
  Opaque();
  Add(105 + Trunc(100 * std::cos(f * kPi / 500)));
  // The grey level runs from 5 to 255; at frame 150 the sine is 1 and c = 130 + 125 = 255.
  const int c = 130 - Trunc(-125 * std::sin(f * kPi / 300));
  Tint(c, c, c);
  // Two copies centred 30 pixels above the field top, at scales 4 and 3, turn in opposite
  // directions at different speeds.
  ImgScreen(g[3], cx - 10, field_y - 30, 4, f * kPi / 1500);
  ImgScreen(g[3], cx - 10, field_y - 30, 3, -f * kPi / 800);
  Tint(255, 255, 255);
  Opaque();
}

// Leaves drifting in two bands around two glows and the centre picture; the extra stage's form
// uses g1 for every leaf, g2 and g3 for the glows and g0 at 0.9 in the centre.
void Stage_back::Spell_stage3(bool extra) {
  const int* g = spell_graph;
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  Opaque();
  // Band A goes under the glows and the centre picture; band B is drawn after them, so its leaves
  // pass over the centre.
  for (const Leaf& leaf : kBandA)
    ImgScreen(extra ? g[1] : g[leaf.image], field_x + float(600 - Mod(leaf.m * (f + leaf.a), 700)),
              field_y + float(leaf.y), double(leaf.scale), 0);
  Alpha(155 - Trunc(-150 * std::sin(f * kPi / 400)));
  Tint(250, 250, 250);
  ImgScreen(extra ? g[2] : g[6], float(cx + 300 * std::sin(f * kPi / 630)), float(cy + 300 * std::cos(f * kPi / 2050)),
            2, 0);
  Alpha(90 - Trunc(-80 * std::cos(f * kPi / 400)));
  ImgScreen(extra ? g[3] : g[7], float(cx + 150 * std::cos(f * kPi / 630)), float(cy + 150 * std::sin(f * kPi / 2050)),
            1, kPi);
  Tint(255, 255, 255);
  Opaque();
  if (extra)
    ImgScreen(g[0], cx, cy, 0.9, 0);
  else
    ImgScreen(character == 0 ? g[0] : g[8], cx, cy, 1, 0);
  Opaque();
  for (const Leaf& leaf : kBandB)
    ImgScreen(extra ? g[1] : g[leaf.image], field_x + float(Mod(leaf.m * (f + leaf.a), 700) - 150),
              field_y + float(leaf.y), double(leaf.scale), 0);
  Alpha(100);
  // Draw has set the clip to the field, so this grey wash covers only the field.
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(100, 100, 100), 1);
  Opaque();
}

void Stage_back::Spell_stage4() {
  const int* g = spell_graph;
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  // At frame 100 the blue tiles sit at cy + 100 and cy - 412, and the flipped red ones at cy + 412
  // and cy - 100: the blue pairs scroll down while the red pairs scroll up.
  const int r = Mod(f, 512), r2 = Mod(f, 1024);
  Alpha(100);
  Tint(0, 0, 200);
  ImgScreen(g[1], cx, cy + float(r), 1, 0);
  ImgScreen(g[1], cx, cy + float(r - 512), 1, 0);
  ImgScreen(g[1], cx, cy + float(r2), 2, 0);
  ImgScreen(g[1], cx, cy + float(r2 - 1024), 2, 0);
  Tint(200, 0, 0);
  ImgScreen(g[1], cx, cy + float(512 - r), -1, 0);
  ImgScreen(g[1], cx, cy - float(r), -1, 0);
  ImgScreen(g[1], cx, cy + float(1024 - r2), -2, 0);
  ImgScreen(g[1], cx, cy - float(r2), -2, 0);
  Tint(255, 255, 255);
  Opaque();
  ImgScreen(g[0], cx, cy, 1, 0);
}

void Stage_back::Spell_stage5(int p, int q, int r_image) {
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  Alpha(150 - Trunc(-100 * std::sin(f * kPi / 400)));
  Tint(50, 50, 50);
  // p moves two pixels a frame and repeats every 375 frames; q moves one pixel a frame, 100 lower.
  const int r = Mod(2 * f, 750);
  ImgScreen(p, cx, cy + float(r), 1, 0);
  ImgScreen(p, cx, cy + float(r - 750), 1, 0);
  // Shifting by 400 frames adds pi to the sine, so this alpha is 150 - 100 sin and pulses against
  // the first tile's 150 + 100 sin.
  Alpha(150 - Trunc(-100 * std::sin((f + 400) * kPi / 400)));
  Tint(250, 150, 250);
  const int r1 = Mod(f, 750);
  ImgScreen(q, cx, cy + float(100 + r1), 1, 0);
  ImgScreen(q, cx, cy + float(100 + r1 - 750), 1, 0);
  // Still under the tint of the tiles above.
  Alpha(Trunc(150 + 100 * std::sin(f * kPi / 830)));
  ImgScreen(r_image, cx, cy, 0.9, 0);
  Opaque();
  Tint(255, 255, 255);
  // A black box at alpha 150 dims everything drawn so far, and FieldBox leaves the blend opaque
  // again.
  FieldBox(Field{field_x, field_y, field_w, field_h}, MakeColorValue(0, 0, 0), 150);
  Tint(255, 255, 255);
}

// Two counter-turning rings and the centre picture; the scales are worked out in double and passed
// in single precision.
void Stage_back::Spell_stage6(int s, int t) {
  const int f = frame;
  const float cx = field_x + field_w / 2, cy = field_y + field_h / 2;
  Alpha(100 - Trunc(-50 * std::sin(f * kPi / 730)));
  // Field-relative (w/2, h/2) is the same point as (cx, cy) below, so both rings share one centre.
  Draw_graph(field_w / 2, field_h / 2, s, 0, 0, double(float(1 + 0.25 * std::sin(f * kPi / 520))), -f * kPi / 500);
  Alpha(100 - Trunc(-50 * std::sin((f + 365) * kPi / 730)));
  // The offsets of 365 and 260 are half of the periods 730 and 520, so this ring's alpha and scale
  // pulse against the first ring's while it turns the other way.
  ImgScreen(s, cx, cy, double(float(1 + 0.25 * std::sin((f + 260) * kPi / 520))), f * kPi / 500);
  Alpha(200 - Trunc(50 * std::sin(f * kPi / 340)));
  ImgScreen(t, cx, cy, 1, 0);
  Opaque();
}

void Stage_back::Spell_stage7() {
  const int* g = spell_graph;
  const int f = frame;
  if (boss_phase < 3) {
    // Under the field clip this fills the field.
    Alpha(100);
    DrawRectangle(0, 0, 480, 640, MakeColorValue(0, 0, 0), 1);
    Opaque();
    // Stage 7's slots 4 and 5 hold stage 6's pictures 0 and 1, so this draws stage 6's rings and
    // centre over the darkened field.
    Spell_stage6(g[5], g[4]);
    return;
  }
  const Field field{field_x, field_y, field_w, field_h};
  // In phase 20 Draw skips the 3D stage, so this faint white box is all that is drawn over the
  // field.
  if (boss_phase == 20) {
    FieldBox(field, MakeColorValue(255, 255, 255), 5);
    return;
  }
  Spell_stage3(true);
  if (boss_phase == 12) {
    // Black and white layers pulsing against each other every 400 frames.
    const int x1 = Trunc(field_x), y1 = Trunc(field_y), x2 = Trunc(field_x + field_w), y2 = Trunc(field_y + field_h);
    // With a period of 400 frames, the black and white alphas mirror each other around 125.
    Alpha(Trunc(125 + 130 * std::sin(f * kPi / 200)));
    DrawRectangle(x1, y1, x2, y2, MakeColorValue(0, 0, 0), 1);
    Alpha(Trunc(125 - 130 * std::sin(f * kPi / 200)));
    DrawRectangle(x1, y1, x2, y2, MakeColorValue(255, 255, 255), 1);
    Opaque();
  }
}
