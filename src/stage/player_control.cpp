#include "stage/player_control.h"

#include <algorithm>

#include "platform/drawing.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

Player_control::Player_control(Play_rect* area_, int character_, int difficulty_)
    : shots(10, area_), lasers(area_), area(area_), character(character_), difficulty(difficulty_) {
  player.pos = {192.0f, 400.0f};
  player.hit_r = 2.0f;
  player.state = Player_state::Normal;
  if (STG_set::Get_instance().assist_mode) {
    player.lives = 9;
    player.power = 250;
  }
}

void Player_control::Update() {
  extend_flag = full_power_flag = life_lost = 0;
  target = boss_target ? boss_target : enemy_target;
  Player_obj& p = player;
  switch (p.state) {
    case Player_state::Invincible:
    case Player_state::Bombing:
      if (--p.state_timer <= 0) p.state = Player_state::Normal;
      break;
    default:
      break;
  }
  if (p.bomb_timer > 0) p.bomb_timer -= 1;
  p.protect = p.state != Player_state::Normal ? 1 : 0;
  if (p.state == Player_state::Game_over) return;
  Move();
  Fire();
  shots.Move_all();
  lasers.Update();
  p.frame += 1;
  p.power = std::clamp(p.power, 0, 500);
}

void Player_control::Move() {
  const float step = Key(Key_id::Slow) ? 2.0f : 4.5f;
  Vec2& pos = player.pos;
  if (Key(Key_id::Left)) pos.x -= step;
  if (Key(Key_id::Right)) pos.x += step;
  if (Key(Key_id::Up)) pos.y -= step;
  if (Key(Key_id::Down)) pos.y += step;
  pos.x = std::clamp(pos.x, 10.0f, 374.0f);
  pos.y = std::clamp(pos.y, 20.0f, 430.0f);
}

void Player_control::Fire() {
  if (Key(Key_id::Shot) && Key(Key_id::Shot) % 4 == 1) {
    for (float dx : {-8.0f, 8.0f}) {
      const int i = shots.Set(player.pos.x + dx, player.pos.y - 10.0f, Bullet_kind(0));
      Bullet_obj& b = shots.Bullet(i);
      b.angle = -1.5707963267945;
      b.speed = 14.0f;
      b.power = 10;
    }
    Sound_control::Get_instance().Play_se(Se_id::J_shot_00, 120);
  }
  if (Key(Key_id::Bomb) == 1 && player.bombs > 0 && player.state == Player_state::Normal) {
    player.bombs -= 1;
    player.state = Player_state::Bombing;
    player.state_timer = 120;
    player.bomb_timer = 120;
    Sound_control::Get_instance().Play_se(Se_id::Bom_00, 255);
  }
}

void Player_control::Hit() {
  Player_obj& p = player;
  if (p.state != Player_state::Normal) return;
  life_lost = 1;
  p.lives -= 1;
  p.power -= STG_set::Get_instance().assist_mode ? 25 : 100;
  if (p.power < 0) p.power = 0;
  Sound_control::Get_instance().Play_se(Se_id::J_hit, 255);
  if (p.lives < 0) {
    p.state = Player_state::Game_over;
    return;
  }
  p.bombs = std::max(p.bombs, 3);
  p.state = Player_state::Invincible;
  p.state_timer = 120;
  p.pos = {192.0f, 400.0f};
}

void Player_control::Check_extend() {}

void Player_control::Reset_stage() {
  player.graze = 0;
  player.point_count = 0;
  player.state = Player_state::Invincible;
  player.state_timer = 150;
  player.pos = {192.0f, 400.0f};
}

void Player_control::Continue() {
  player.lives = 2;
  player.score = 0;
  player.state = Player_state::Invincible;
  player.state_timer = 120;
  player.pos = {192.0f, 400.0f};
}

Hit_circle Player_control::Out_player_Hit() const { return Hit_circle{player.pos, player.hit_r}; }

void Player_control::Draw() {
  const float x = area->x1 + player.pos.x, y = area->y1 + player.pos.y;
  const bool blink = player.state == Player_state::Invincible && (player.frame / 4) % 2 == 0;
  if (player.state == Player_state::Game_over || blink) return;
  DrawCircleShape(static_cast<int>(x), static_cast<int>(y), 10, MakeColorValue(120, 200, 255), 1);
  DrawCircleShape(static_cast<int>(x), static_cast<int>(y), 3, MakeColorValue(255, 255, 255), 1);
}

void Player_control::Draw_flash() {
  if (player.state != Player_state::Bombing) return;
  SetBlendState(kBlendAdd, player.state_timer);
  DrawCircleShape(static_cast<int>(area->x1 + player.pos.x), static_cast<int>(area->y1 + player.pos.y),
                  240 - 2 * player.state_timer, MakeColorValue(255, 200, 120), 0, 3);
  SetBlendState(kBlendNone, 0);
}
