// The shot key: which pattern fires, its sound, the shot steps of every frame and the options'
// layers. The patterns of each character are in player_shot_0/1/2.cpp.
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/sound_control.h"
#include "stage/player_control.h"

// The lock returns before Handle_bomb is reached, so it blocks bombs as well as shots.
void Player_control::Handle_fire() {
  if (input_lock) return;
  Player_obj& p = player;
  if (p.state == Player_state::Normal || p.state == Player_state::Invincible) {
    // Holding bomb with shot fires nothing and resets the count, and character 2's Update_charge
    // reads a count of 0 as the release of its charged rings.
    if (Key(Key_id::Shot) && !Key(Key_id::Bomb)) {
      Fire();
      p.shot_count += 1;
    } else {
      p.shot_count = 0;
    }
  }
  Handle_bomb();
}

// Shot sounds play only on every third frame (every fourth or tenth for character 2), and
// character 1 at 300..399 power plays none.
void Player_control::Fire() {
  Sound_control& sound = Sound_control::Get_instance();
  const int f = player.frame, power = player.power;
  switch (character) {
    case 0:
      focused ? Shot_0_slow() : Shot_0();
      if (f % 3 == 0) sound.Play_se(power >= 100 ? Se_id::J_shot_01 : Se_id::J_shot_00, 255);
      break;
    case 1:
      focused ? Shot_1_slow() : Shot_1();
      if (f % 3 == 0 && power < 300) sound.Play_se(Se_id::J_shot_00, 255);
      if (f % 3 == 0 && power >= 400) sound.Play_se(Se_id::J_shot_01, 255);
      break;
    case 2:
      Shot_2();
      if (power >= 100 && f % 4 == 0) sound.Play_se(Se_id::J_shot_00, 255);
      if (power >= 100 && f % 10 == 0) sound.Play_se(Se_id::J_shot_01, 255);
      break;
    default:
      PrintDebugText(L"自機の種類が異常です");
      break;
  }
}

// Arms a free slot flying straight up at 15 with kind 0 and returns its index, and the callers
// then overwrite the angle, kind, speed and power.
int Player_control::Shot_straight(float x, float y) {
  const int i = shots.Get_free();
  Bullet_obj& b = shots.Bullet(i);
  shots.Get(i).Arm(x, y, -kHalf_pi, 15.0f, Bullet_kind(0));
  b.owner = 0;
  b.color = 0;
  b.blend = 2.0f;
  b.alpha = 150.0f;
  // Arm keeps the slot's previous damage: every shot writes its own.
  b.power = 10;
  return i;
}

// Lasers last ten frames at the ship's x, and the charge runs before Move_all so that ring
// positions and release speeds are set before the pool moves.
void Player_control::Update_shots() {
  if (character == 1) {
    for (int i = 0; i <= rect_pool.high_water; ++i) {
      Rect_bullet& r = rect_pool.Get(i);
      if (r.state != 1 || r.mode != 1) continue;
      r.pos.x = player.pos.x;  // the laser follows the ship sideways
      if (r.frame == 10) rect_pool.Remove(i);
    }
  }
  if (character == 2) Update_charge();
  shots.Move_all();
  rect_pool.Update();
}

// Draw calls layer 1 before the ship and layer 0 after it, and an unknown character draws no
// options.
void Player_control::Draw_options(int layer) {
  switch (character) {
    case 0:
      Draw_options_0(layer);
      break;
    case 1:
      Draw_options_1(layer);
      break;
    case 2:
      Draw_options_2(layer);
      break;
    default:
      break;
  }
}
