/*
 * Runs one boss through a fixed cycle. It is absent until the stage frame equals one of its
 * stage's three appearance frames, then counts down for 60 frames and attacks for up to 240
 * frames, firing an eight-bullet ring every 60 attack frames. It then rises for 60 frames and
 * turns absent again with its phase count raised. Update drives the cycle and moves the bullets
 * and the rectangle pool during the attack; the draw methods read the same boss record against the
 * play rectangle.
 */
#include "stage/boss_main.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/window.h"
#include "platform/time_random.h"
#include "shell/sound_control.h"

namespace {
constexpr int kCountdown_frames = 60;
constexpr int kAttack_frames = 240;
constexpr int kLeave_frames = 60;
constexpr double kTwo_pi = 6.283185307178;
}  // namespace

Boss_main::Boss_main(Play_rect* rect_, int stage_, int character_, int difficulty_)
    : rect(rect_), bullet(rect_), rect_pool(rect_), stage(stage_), character(character_), difficulty(difficulty_) {
  boss.pos = {20.0f, -20.0f};
  boss.hit_r = 25.0f;
  // boss2 starts as a copy of boss, taking its position and hit radius.
  boss2 = boss;
  Set_phase_tables();
}

void Boss_main::Set_phase_tables() {
  // One row per stage number 0 to 9 and one appearance per column; Appear_check compares each
  // entry with stage_frame.
  static const int kAppear[10][3] = {
      {50, 20000, -100},  {2000, 4400, -100}, {3000, 5400, -100}, {3100, 6000, -100}, {5000, 8000, -100},
      {4250, 6800, -100}, {2400, 3300, -100}, {5100, 8100, -100}, {4400, 6200, -100}, {0, 0, 0},
  };
  for (int s = 0; s < 10; ++s)
    for (int k = 0; k < 3; ++k) appear_frame[s][k] = kAppear[s][k];
  // The extra stage's boss comes earlier for characters 1 and 2.
  if (character == 1 || character == 2) {
    appear_frame[7][0] = 4400;
    appear_frame[7][1] = 6200;
  }
}

void Boss_main::Appear_check() {
  if (stage < 0 || stage > 9) return;
  bool due = false;
  for (int k = 0; k < 3; ++k) {
    // When several columns match, the last one sets the appearance, so in row 9, whose columns are
    // all 0, a frame of 0 gives appearance 2.
    if (appear_frame[stage][k] != stage_frame) continue;
    boss.appearance = k;
    due = true;
  }
  if (!due) return;
  boss.presence = Boss_presence::Present;
  boss.phase_state = Phase_state::Countdown;
  boss.frame = 0;
  boss.attack_frame = 0;
  boss.pos = {192.0f, 100.0f};
  boss.hp = boss.hp_max = 1500;
}

void Boss_main::Update() {
  if (boss.presence == Boss_presence::Absent) {
    Appear_check();
    return;
  }
  boss.frame += 1;
  switch (boss.phase_state) {
    case Phase_state::Countdown:
      if (boss.frame >= kCountdown_frames) {
        boss.phase_state = Phase_state::Attack;
        boss.frame = 0;
      }
      break;
    case Phase_state::Attack:
      boss.attack_frame += 1;
      // Attack frames 1, 61, 121 and 181 fire, so a full 240-frame attack fires four rings.
      if (boss.attack_frame % 60 == 1) Fire_ring();
      bullet.Move_all();
      rect_pool.Update();
      if (boss.frame >= kAttack_frames || boss.hp <= 0) {
        boss.phase_state = Phase_state::Leave;
        boss.frame = 0;
        // Cancelling the bullets and freeing the pool here leaves nothing of the attack moving
        // through the 60 rising frames, which lift the boss 180 pixels.
        bullet.Cancel_all();
        rect_pool.Free_all();
      }
      break;
    case Phase_state::Leave:
      boss.pos.y -= 3.0f;
      if (boss.frame >= kLeave_frames) {
        boss.presence = Boss_presence::Absent;
        boss.phase += 1;
      }
      break;
    default:
      break;
  }
}

void Boss_main::Fire_ring() {
  // The draw 0..10000 maps onto a start angle from 0 to 2π, and the eight bullets follow it 45
  // degrees apart.
  const double start = RandomUpTo(10000) * kTwo_pi / 10000.0;
  for (int k = 0; k < 8; ++k) {
    const int i = bullet.Set(boss.pos.x, boss.pos.y, Bullet_kind(5));
    Bullet_obj& b = bullet.Bullet(i);
    b.angle = start + k * kTwo_pi / 8;
    b.speed = 1.5f;
    b.color = 4;
  }
  Sound_control::Get_instance().Play_se(Se_id::E_shot_01, 255);
}

Hit_circle Boss_main::Out_boss_Hit(int n) {
  // Any number but 1 or 2 prints a debug message and returns a default circle, leaving the member
  // hit as it was.
  if (n != 1 && n != 2) {
    PrintDebugText(L"Out_boss_Hitの引値が以上です");
    return Hit_circle{};
  }
  const Boss_obj& b = n == 1 ? boss : boss2;
  hit = Hit_circle{b.pos, b.hit_r};
  return hit;
}

void Boss_main::Draw_aura() {}

void Boss_main::Draw_boss() {
  if (boss.presence != Boss_presence::Present) return;
  DrawCircleShape(static_cast<int>(rect->x1 + boss.pos.x), static_cast<int>(rect->y1 + boss.pos.y), 24,
                  MakeColorValue(200, 120, 255), 1);
}

void Boss_main::Draw_spell_name() {}

void Boss_main::Draw_gauge() {
  if (boss.presence != Boss_presence::Present || boss.hp_max <= 0 || boss.hp <= 0) return;
  // hp 750 of 1500 gives a bar 180 pixels wide; the guard above keeps hp_max from being a zero
  // divisor.
  const int w = 360 * boss.hp / boss.hp_max;
  DrawRectangle(static_cast<int>(rect->x1) + 12, static_cast<int>(rect->y1) + 6,
                static_cast<int>(rect->x1) + 12 + w, static_cast<int>(rect->y1) + 10, MakeColorValue(255, 255, 255), 1);
}

void Boss_main::Draw_bonus() {}

void Boss_main::Draw_board() {
  if (boss.presence != Boss_presence::Present) return;
  const int x = static_cast<int>(32 + boss.pos.x);
  DrawRectangle(x - 20, 466, x + 20, 476, MakeColorValue(255, 80, 80), 1);
}
