// The spell-card cut-in: eight spell images that shrink in and then fly out or turn, four streaks,
// two cycling rings and the boss's portrait sliding across, all gone at age 200.
#include <cmath>

#include "stage/effect_main.h"

namespace {
constexpr double kPi = 3.141592653589;
constexpr double kHalf_pi = 1.5707963267945;

// The cut-in's colours by index; any other index tints black.
void Cutin_tint(int colour, Effect_obj& e) {
  static const int kTints[9][3] = {{0, 205, 0},   {120, 80, 23},   {105, 105, 205}, {105, 105, 105}, {205, 0, 0},
                                   {0, 0, 205},   {205, 0, 205},   {255, 255, 255}, {186, 175, 146}};
  e.tint = 1;
  e.tint_r = e.tint_g = e.tint_b = 0;
  if (colour >= 0 && colour <= 8) {
    e.tint_r = kTints[colour][0];
    e.tint_g = kTints[colour][1];
    e.tint_b = kTints[colour][2];
  }
}
}  // namespace

// Makes 15 records, all of the given kind: eight spell images at the centre, four streaks, two
// rings and one portrait. mode tells Calc_spell_cutin which rule each record follows.
void Effect_main::Enter_spell_cutin(int kind, int colour, int portrait) {
  const float W = field_w, H = field_h;
  auto make = [this, kind](float x, float y) -> Effect_obj& { return Make_record(kind, x, y); };
  // Images 0..3 fly out along these headings with mode 1; images 4..7 start at heading 0 with
  // modes 2..5. dparam2 keeps k for mode 1's spin direction.
  static const double kOut_heading[4] = {-2.3561944901917498, -0.7853981633974483, 2.3561944901917498,
                                         0.7853981633974483};
  for (int k = 0; k < 8; ++k) {
    Effect_obj& e = make(W * 0.5f, H * 0.5f);
    e.angle = 0;
    e.moving = 1;
    e.heading = k < 4 ? kOut_heading[k] : 0.0;
    e.scale = 5.0f;
    e.alpha = 0;
    e.blend = Effect_blend::Add;
    e.mode = k < 4 ? 1 : k - 2;
    e.graphic = Graph(88 + k);
    e.dparam2 = k;
    Cutin_tint(colour, e);
  }
  struct Streak {
    float x, y;
    double heading;
    float scale;
  };
  static const Streak kStreaks[4] = {{-100, -200, 0.78539816339725, 1.0f},
                                     {400, -100, 1.8849555921533998, 1.2f},
                                     {500, 400, 3.4557519189479002, 0.5f},
                                     {200, 500, -2.094395102392667, 0.8f}};
  for (const Streak& s : kStreaks) {
    Effect_obj& e = make(s.x, s.y);
    e.moving = 1;
    // The heading is rounded through float before it is stored.
    e.heading = static_cast<float>(s.heading);
    e.angle = e.heading + kHalf_pi;
    e.scale = s.scale;
    // Larger streaks move faster: scale 1.2 gives speed 4.8.
    e.speed = 4 * s.scale;
    e.alpha = 0;
    e.blend = Effect_blend::Add;
    e.mode = 6;
    e.graphic = Graph(96);
  }
  for (int k = 0; k < 2; ++k) {
    Effect_obj& e = make(W * 0.5f, H * 0.5f);
    e.moving = 1;
    // The rings head opposite ways, at 0 and kPi; dparam2 picks which way their picture cycles.
    e.heading = k * kPi;
    e.angle = 0;
    e.scale = 0.5f;
    e.speed = 5.0f;
    e.alpha = 0;
    e.blend = Effect_blend::Add;
    e.mode = 7;
    e.graphic = Graph(97);
    e.dparam2 = k;
  }
  Effect_obj& e = make(W + 100, H * 0.5f + 30);
  e.moving = 1;
  e.heading = kPi;
  e.angle = 0;
  e.scale = 0.85f;
  e.speed = 30;
  e.alpha = 0;
  e.blend = Effect_blend::Alpha;
  e.mode = 8;
  // Only the stage's 25 portraits; any other number shows none.
  e.graphic = portrait >= 0 && portrait < 25 ? Graph(19 + portrait) : -1;
}

void Effect_main::Calc_spell_cutin(int index) {
  Effect_obj& e = Get(index);
  const int a = e.age;
  const int mode = e.mode;
  if (mode >= 1 && mode <= 5) {
    // Scale 5 loses 0.27666667 for 15 frames, landing at 0.85.
    if (a < 15) e.scale -= 0.27666667;
    // At age 0 the additive blend set at creation becomes alpha blending. Alpha reaches 244.8 at
    // age 24 and falls from 255 at age 175 to 0 at 200.
    if (a == 0) {
      e.alpha = 0;
      e.blend = Effect_blend::Alpha;
    }
    if (a < 25) e.alpha = 10.2 * a;
    if (a >= 175) e.alpha = 255 - 10.2 * (a - 175);
    switch (mode) {
      case 1:
        if (a >= 25) {
          // Speed is reset to 5 at age 30, then bled 0.2 a frame down to a floor of 0.
          if (a == 30) e.speed = 5.0f;
          e.speed -= 0.2;
          if (e.speed < 0) e.speed = 0;
          e.scale -= 0.001;
        }
        // Images 1 and 2 turn one way and images 0 and 3 the other.
        if (a >= 75) e.angle += (static_cast<int>(e.dparam2) % 3 != 0 ? 1 : -1) * 0.026179938779908332;
        break;
      case 2:
        if (a >= 25 && a < 40) e.scale += 0.008;
        if (a >= 45) {
          // The divisor shrinks with age: a = 80 gives kPi/20 and a = 180 gives kPi/10, so the
          // turn speeds up.
          e.angle += kPi / (20 - (a - 80) / 10.0);
          e.scale += 0.006;
        }
        break;
      case 3:
        if (a >= 25) {
          e.angle += 0.3141592653589;
          e.scale -= 0.0014;
        }
        break;
      case 4:
        if (a >= 25) {
          e.angle -= 0.20943951023926666;
          e.scale += 0.006;
        }
        break;
      case 5:
        if (a >= 25) {
          e.angle += kPi / (30 - (a - 80) / 10.0);
          e.scale -= 0.002;
        }
        break;
    }
  } else if (mode == 6) {
    if (a < 25) e.alpha = 10.2 * a;
    if (a >= 175) e.alpha = 255 - 10.2 * (a - 175);
    // Besides any heading motion, the streak moves along its own angle at a fifth of its speed,
    // with y decreased by the sine term.
    e.x += e.speed * static_cast<float>(std::cos(e.angle)) / 5;
    e.y -= e.speed * static_cast<float>(std::sin(e.angle)) / 5;
  } else if (mode == 7) {
    if (a < 25) e.alpha = 6.2 * a;
    // Alpha peaks at 148.8 at age 24 and fades out from 155.
    if (a >= 175) e.alpha = 155 - 10.2 * (a - 175);
    if (a < 80) e.speed -= 0.07;
    const int step = (a / 3) % 6;
    // The picture advances every 3 frames through six pictures: ring 0 counts down 102..97, and
    // ring 1 counts up 97..102.
    e.graphic = Graph(e.dparam2 == 0 ? 102 - step : 97 + step);
    if (a < 50) e.scale += 0.01;
    if (a > 176) e.scale -= 0.05;
  } else if (mode == 8) {
    if (a < 25) e.alpha = 8.2 * a;
    if (a >= 175) e.alpha = 205 - 8.2 * (a - 175);
    // 25 steps of 1.23 take speed from 30 to -0.75; from age 151 it gains 2 a frame.
    if (a < 25) e.speed -= 1.23;
    if (a > 150) e.speed += 2.0;
    e.y -= 0.25;
  }
  if (a >= 200) Free_effect(index);
}
