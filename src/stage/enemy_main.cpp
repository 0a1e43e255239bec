/*
 * Keeps a fixed list of 40 enemies for a stage, activates each one when the stage timer reaches
 * its appear frame, moves the active ones straight down, fires aimed bullets from them into the
 * bullet pool and draws them as squares. Before Activate_due the run must set frame, and before
 * Fire can shoot it must point player_pos at the player. Kill takes a shot-down enemy out with its
 * item drop, effect and sound.
 */
#include "stage/enemy_main.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"

Enemy_main::Enemy_main(Play_rect* area_, int stage_, int difficulty_, int character_)
    : bullet(area_), rect_pool(area_), area(area_), stage(stage_), difficulty(difficulty_), character(character_) {
  // One enemy every 90 frames from frame 200, spread over the field by a fixed step.
  for (int k = 0; k < 40; ++k) {
    Enemy_record e;
    // Appear frames run 200, 290, 380 and so on up to 3710 for k = 39.
    e.appear_frame = 200 + 90 * k;
    // x lands in 40..339: on stage 1, k = 2 gives (194 + 31) % 300 = 225, so x = 265. y starts
    // just above the field.
    e.obj.pos = {static_cast<float>(40 + (k * 97 + stage * 31) % 300), -10.0f};
    e.obj.speed = 1.5f;
    e.obj.hit_r = 12.0f;
    e.obj.state = Enemy_state::Wait;
    e.hp = 30;
    list.push_back(e);
  }
}

void Enemy_main::Update() {
  for (Enemy_record& e : list) {
    if (e.obj.state != Enemy_state::Active) continue;
    e.obj.pos.y += e.obj.speed;
    e.obj.frame += 1;
    // Harder difficulties fire more often.
    if (e.obj.frame % (240 - 50 * difficulty) == 30) Fire(e);
    // At 1.5 a frame from -10, an enemy passes 470 after 320 frames. Update and Draw skip both
    // Wait and Gone enemies.
    if (e.obj.pos.y > 470.0f) e.obj.state = Enemy_state::Gone;
  }
}

void Enemy_main::Fire(Enemy_record& e) {
  // With no player position yet, nothing is fired.
  if (!player_pos) return;
  const double aim = std::atan2(static_cast<double>(player_pos->y - e.obj.pos.y),
                                static_cast<double>(player_pos->x - e.obj.pos.x));
  const int spread = RandomUpTo(10000);
  const int i = bullet.Set(e.obj.pos.x, e.obj.pos.y, Bullet_kind(3), 1, 0);
  Bullet_obj& b = bullet.Bullet(i);
  // The aim is turned by (spread - 5000) / 50000 radians, so a draw of 7500 adds 0.05.
  b.angle = aim + (spread - 5000) / 50000.0;
  b.speed = 2.0f + 0.5f * static_cast<float>(difficulty);
  // Every other shot flickers, so drawing it draws a random number.
  if (e.obj.frame % (480 - 100 * difficulty) == 30) b.blend = 3.0f;
  Effect_main::Get_instance().Enter(Effect_kind::Shot_flash, e.obj.pos.x, e.obj.pos.y, 0, 0, 0);
  Sound_control::Get_instance().Play_se(Se_id::E_shot_00, 255);
}

void Enemy_main::Update_bullets() { bullet.Move_all(); rect_pool.Update(); }

void Enemy_main::Activate_due() {
  for (Enemy_record& e : list)
    if (e.appear_frame == frame) e.obj.state = Enemy_state::Active;
}

void Enemy_main::Kill(Enemy_record& e) {
  e.obj.state = Enemy_state::Gone;
  static const int kDrops[2] = {Item_kind::Power, Item_kind::Point};
  Item_main::Get_instance().Spawn(e.obj.pos.x, e.obj.pos.y, kDrops, 2);
  Effect_main::Get_instance().Enter(Effect_kind::Enemy_death, e.obj.pos.x, e.obj.pos.y, 0, 0, 0);
  Sound_control::Get_instance().Play_se(Se_id::Enemy_death, 255);
}

void Enemy_main::Draw() {
  for (const Enemy_record& e : list) {
    if (e.obj.state != Enemy_state::Active) continue;
    // Positions are in field coordinates; adding the field's top-left corner gives screen
    // coordinates.
    const int x = static_cast<int>(area->x1 + e.obj.pos.x), y = static_cast<int>(area->y1 + e.obj.pos.y);
    DrawRectangle(x - 12, y - 12, x + 12, y + 12, MakeColorValue(230, 90, 90), 1);
  }
}
