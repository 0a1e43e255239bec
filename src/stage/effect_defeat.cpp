// The boss-defeat sequence: sparks while the boss shakes apart (phase 0), slow motion with flashes,
// sparks and petals (phase 1), and the final blast with its shake (phase 2). Every random draw is
// one statement in the order replays depend on.
#include "shell/game_spd.h"
#include "shell/sound_control.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"
#include "stage/screen_impact.h"

namespace {
constexpr double kPi = 3.141592653589;
constexpr double kHalf_pi = 1.5707963267945;
constexpr double kTwo_pi = 6.283185307178;

// A full-turn angle from one draw: r * 4pi / 10000 - 2pi.
double Turn_angle() {
  const int r = RandomUpTo(10000);
  return r * 12.566370614356 / 10000 - kTwo_pi;
}

void Request(Se_id id) { Sound_control::Get_instance().Play_se(id, 255); }
}  // namespace

void Effect_main::Update_defeat() {
  if (defeat->active == 0) return;
  const int f = defeat->frame;
  const float bx = boss_pos ? boss_pos->x : 0.0f, by = boss_pos ? boss_pos->y : 0.0f;

  // Three draws: angle, heading, speed.
  auto spark = [&](int c) {
    Effect_obj& e = Make_record(Effect_kind::Boss_defeat, bx, by);
    e.mode = 0;
    e.angle = Turn_angle();
    e.moving = 1;
    const int r1 = RandomUpTo(10000);
    e.heading = (r1 * kPi / 10000 - kHalf_pi) + f * kHalf_pi / 5;
    const int r2 = RandomUpTo(10000);
    e.speed = (static_cast<float>(r2) * 4 / 10000 - 2) + c;
    e.scale = 0.5f;
    e.blend = Effect_blend::Add;
    e.alpha = 255;
    e.graphic = Graph(44);
  };
  // One draw (the angle), two in phase 2 (angle, heading).
  auto flash = [&](int phase) {
    Effect_obj& e = Make_record(Effect_kind::Boss_defeat, bx, by);
    e.angle = Turn_angle();
    e.speed = 0;
    e.blend = Effect_blend::Add;
    e.alpha = 255;
    e.graphic = Graph(56);
    if (phase == 1) {
      e.mode = 0;
      e.scale = 4.0f;
    } else {
      e.mode = 1;
      e.scale = 2.0f;
      e.moving = 1;
      e.heading = Turn_angle();
    }
  };
  // Seven draws: x, y, angle, heading, speed, scale, picture.
  auto petal = [&](int v) {
    const int rx = RandomUpTo(10000);
    const float x = bx + static_cast<int>(rx * 20 / 10000.0 - 10);
    const int ry = RandomUpTo(10000);
    const float y = by + static_cast<int>(ry * 20 / 10000.0 - 10);
    Effect_obj& e = Make_record(Effect_kind::Boss_defeat, x, y);
    e.mode = 2;
    e.angle = Turn_angle();
    e.moving = 1;
    e.heading = Turn_angle();
    const int rs = RandomUpTo(10000);
    e.speed = (static_cast<float>(rs) * v / 10000 - v / 2) + 6;
    const int rc = RandomUpTo(10000);
    e.scale = 2.5f + static_cast<int>(rc * 4 / 10000.0 - 2);
    e.blend = Effect_blend::Add;
    e.alpha = 155;
    const int g = RandomUpTo(4);
    e.graphic = Graph(45 + g);
  };

  switch (defeat->phase) {
    case 0:
      if (f % 5 == 0) spark(6);
      if (f % 10 == 0) {
        Request(Se_id::E_shot_00);
        Request(Se_id::E_shot_01);
      }
      if (f >= 100) {
        defeat->phase = 1;
        defeat->frame = 0;
        return;
      }
      break;
    case 1:
      if (f == 0) {
        Game_spd& spd = Game_spd::Get_instance();
        spd.slow = true;
        spd.counter = spd.divisor * 50;
      }
      if (f == 0 || f == 20) {
        Request(Se_id::Spell_0);
        Request(Se_id::Boss_end);
      }
      if (f % 20 == 0) flash(1);
      if (f % 2 == 0) spark(5);
      if (f % 3 == 0) {
        petal(6);
        petal(6);
      }
      if (f >= 50) {
        defeat->phase = 2;
        defeat->frame = 0;
        return;
      }
      if (f % 10 == 0) Request(Se_id::E_shot_01);
      break;
    case 2:
      if (f == 0) {
        Request(Se_id::Boss_end);
        SCREEN_IMPACT::Get_instance().Start(15.0f, 15.0f, 50);
        defeat->frame += 1;
        return;
      }
      if (f == 5) {
        for (int k = 0; k < 55; ++k) petal(8);
        flash(2);
        defeat->frame += 1;
        return;
      }
      if (f >= 200) defeat->active = 0;
      break;
    default:
      break;
  }
  defeat->frame += 1;
}
