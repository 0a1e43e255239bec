// Stand-in for the collision pass until it is built: shots against enemies and the boss, enemy and
// boss bullets against the ship.
#include "shell/sound_control.h"
#include "stage/item_main.h"
#include "stage/stg_main.h"

namespace {
// The ship against every live bullet of a pool.
void Hit_ship(Player_control& pc, P_Bullet& pool) {
  const Hit_circle ship = pc.Out_player_Hit();
  for (int i = 0; i <= pool.high_water; ++i) {
    if (pool.Bullet(i).state != 1) continue;
    if (!Hit_circles(pool.Out_bullet_Hit(i), ship)) continue;
    pc.Hit();
    pool.Delete(i);
    return;
  }
}
}  // namespace

void STG_main::Check_collision() {
  Player_control& pc = *player;
  P_Bullet& shots = pc.shots;
  for (int i = 0; i <= shots.high_water; ++i) {
    if (shots.Bullet(i).state != 1) continue;
    const Hit_circle shot{shots.Bullet(i).pos, 6.0f};
    for (int k = 0; k < static_cast<int>(enemies->enemy.size()); ++k) {
      Enemy_record& e = *enemies->enemy[k];
      if (e.state != Enemy_state::Active || !Hit_circles(shot, enemies->Out_enemy_Hit(k))) continue;
      if (!e.invulnerable()) e.hp -= shots.Bullet(i).power;
      pc.player.score += 10;
      shots.Delete(i);
      if (e.hp <= 0 && e.state == Enemy_state::Active) {
        Item_main::Get_instance().Spawn(e.pos.x, e.pos.y, e.item, 6);
        pc.player.score += 100;
      }
      enemies->Check_death(k);
      break;
    }
  }
  if (pc.player.state == Player_state::Normal) Hit_ship(pc, enemies->bullet);
  if (pc.player.state == Player_state::Normal) Hit_ship(pc, boss->bullet);

  Boss_obj& b = boss->boss;
  if (b.presence != Boss_presence::Present) return;
  boss->hit = Hit_circle{b.pos, b.hit_r};
  for (int i = 0; i <= shots.high_water; ++i) {
    if (shots.Bullet(i).state != 1 || !Hit_circles(Hit_circle{shots.Bullet(i).pos, 6.0f}, boss->hit)) continue;
    if (b.phase_state == Phase_state::Attack) b.hp -= shots.Bullet(i).power;
    shots.Delete(i);
  }
}
