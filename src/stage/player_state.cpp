// The ship's state machine, once per update, and its movement under the keys.
#include <algorithm>
#include <cmath>

#include "platform/window.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "stage/player_control.h"

void Player_control::Update_state() {
  Player_obj& p = player;
  Effect_main& effects = Effect_main::Get_instance();
  Sound_control& sound = Sound_control::Get_instance();
  switch (p.state) {
    case Player_state::Hit:
      // The hit window: a bomb on any of the next 20 updates saves the ship (player_bomb.cpp).
      if (hit_timer == 0) {
        p.protect = 1;
        if (character >= 0 && character <= 2) {
          effects.Enter(Effect_kind::Barrier_hit, p.pos.x, p.pos.y, 12.0, character == 1 ? 1.0 : 0.0, 0.0);
        } else {
          PrintDebugText(L"自機の種類が異常です");
        }
      }
      if (hit_timer < 20) {
        hit_timer += 1;
      } else if (p.lives > 0) {
        sound.Play_se(Se_id::J_barrier, 255);
        effects.Enter(Effect_kind::Barrier_lost, p.pos.x, p.pos.y, 0.0, 0.0, 0.0);
        life_lost = 1;
        p.lives -= 1;
        p.power -= STG_set::Get_instance().assist_mode ? 25 : 100;
        p.bombs = constants->bomb_stock;
        hit_timer = 0;
        state_timer = 150;
        p.state = Player_state::Invincible;
        int kinds[10];
        std::fill(std::begin(kinds), std::end(kinds), Item_kind::Power);
        Item_main::Get_instance().Spawn(p.pos.x, p.pos.y - 20.0f, kinds, 10);
      } else {
        sound.Play_se(Se_id::J_end, 255);
        game_over = 1;
        p.state = Player_state::Game_over;
      }
      break;
    case Player_state::Invincible:
      state_timer -= 1;
      if (p.protect && state_timer == 20) {
        if (character >= 0 && character <= 2) {
          effects.Enter(Effect_kind::Barrier_end, p.pos.x, p.pos.y, character == 0 ? 0.0 : 1.0, 0.0, 0.0);
        } else {
          PrintDebugText(L"自機の種類が異常です");
        }
      }
      if (state_timer < 0) {
        p.protect = 0;
        p.state = Player_state::Normal;
      }
      break;
    case Player_state::Entering:
      state_timer -= 1;
      if (state_timer < 0) {
        state_timer = 100;
        p.state = Player_state::Invincible;
      }
      break;
    case Player_state::Bombing:
      p.protect = 1;
      Update_bomb();
      if (p.bomb_timer < 0) {
        state_timer = 50;
        p.state = Player_state::Invincible;
      }
      break;
    case Player_state::Game_over:
      if (game_over) break;
      // The continue cleared the flag: the ship comes back with full power and bombs at once.
      p.lives = 2;
      p.power = 500;
      p.score = 0;
      p.point_items = 0;
      p.point_count = 0;
      p.graze = 0;
      p.flash_gauge = 0;
      Start_bomb();
      p.bombs = constants->bomb_stock;
      break;
    default:
      break;
  }
  p.power = std::clamp(p.power, 0, 500);
}

void Player_control::Move() {
  Player_obj& p = player;
  if (p.state == Player_state::Hit) {
    direction = 0;
  } else if (p.state == Player_state::Entering) {
    p.pos.y -= 2.0f;
    // Only the recorded keys end the entrance early: Pause and Skip would end it live but not in
    // the playback of the same run.
    if (state_timer < 30) {
      bool pressed = false;
      for (int k : Play_keys::kRecorded) pressed = pressed || Key(k) == 1;
      if (pressed) {
        p.state = Player_state::Invincible;
        state_timer = 100;
      }
    }
  } else {
    focused = Key(Key_id::Slow) != 0 || p.state == Player_state::Bombing;
    const float factor = focused ? 0.5f : 1.0f;
    const float speed = constants->move_speed;
    const bool sideways = Key(Key_id::Left) != 0 || Key(Key_id::Right) != 0;
    float divisor = 1.0f, dx = 0.0f, dy = 0.0f;
    if (Key(Key_id::Up)) {
      dy = -speed;
      if (sideways) divisor = static_cast<float>(std::sqrt(2.0));
    }
    if (Key(Key_id::Down)) {
      dy = speed;
      if (sideways) divisor = static_cast<float>(std::sqrt(2.0));
    }
    if (Key(Key_id::Left)) {
      dx = -speed;
      if (direction != 1) direction = 1, direction_frames = 0;
    }
    if (Key(Key_id::Right)) {
      dx = speed;
      if (direction != 2) direction = 2, direction_frames = 0;
    }
    if (dx == 0.0f && direction != 0) direction = 0, direction_frames = 0;
    p.pos.x += dx / divisor * factor;
    p.pos.y += dy / divisor * factor;
  }
  direction_frames += 1;
  // In screen space against the shaken field, so the centre can sit on every edge of the field.
  const Play_rect& r = *area;
  p.pos.x = std::clamp(r.x1 + p.pos.x, r.x1, r.x2) - r.x1;
  p.pos.y = std::clamp(r.y1 + p.pos.y, r.y1, r.y2) - r.y1;
}
