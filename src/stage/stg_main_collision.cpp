// The collision pass, once per play frame after everything has moved: seven passes in a fixed
// order, since kills and cancels draw random numbers (drops and stars) and replays depend on the
// order. Within a pass objects go in index order, re-reading each pool's bound.
//
// A bullet freed during a pass (by the gauge attack or by touching the ship) is tested no further:
// it can no longer hit, be grazed or be cancelled twice. Uncancellable bullets stay live and run
// every later step.
#include "shell/sound_control.h"
#include "stage/item_main.h"
#include "stage/stg_main.h"

namespace {

void Extend_check(Player_control& pc) {
  if (!pc.all_clear) pc.Check_extend();
}

void Add_score(Player_control& pc, int points) {
  pc.player.score += points;
  Extend_check(pc);
}

bool Freed(P_Bullet& pool, int i) { return pool.Bullet(i).state == 0; }

// What damages an enemy, and which sprites answer with the damage sound.
enum class Weapon { Shot, Laser, Bomb };

void Damage_enemy(STG_main& run, int k, int amount, Weapon weapon) {
  Player_control& pc = *run.player;
  Enemy_record& e = *run.enemies->enemy[k];
  e.hp -= amount;
  run.enemies->Check_death(k);
  if (weapon != Weapon::Bomb) Add_score(pc, 10);
  if (e.state < 0) {
    Item_main::Get_instance().Spawn(e.pos.x, e.pos.y, e.item, 6);
    Add_score(pc, 100);
    return;
  }
  const int s = e.sprite();
  const bool answers = weapon == Weapon::Laser ? (s == 1 || s == 4) : (s == 0 || s == 4);
  if (answers) Sound_control::Get_instance().Play_se(Se_id::Damage_00, 255);
}

// Pass 1: each enemy against the ship, the shots, the lasers and the bomb.
void Enemies_pass(STG_main& run) {
  Player_control& pc = *run.player;
  Enemy_waves& waves = *run.enemies;
  P_Bullet& shots = pc.shots;
  Rect_bullet_pool& lasers = pc.rect_pool;
  const Hit_circle ship = pc.Out_player_Hit();
  for (int k = 0; k < static_cast<int>(waves.enemy.size()); ++k) {
    Enemy_record& e = *waves.enemy[k];
    auto active = [&e] { return e.state > 0; };
    if (active() && Hit_circles(waves.Out_enemy_Hit(k), ship)) pc.Hit();
    for (int i = 0; i <= shots.high_water && active(); ++i) {
      if (shots.Bullet(i).state != 1) continue;
      if (!Hit_circles(shots.Out_bullet_Hit(i), waves.Out_enemy_Hit(k))) continue;
      if (!e.invulnerable()) Damage_enemy(run, k, shots.Bullet(i).power, Weapon::Shot);
      shots.Delete(i);  // character 2's shots are no_erase: they pierce
    }
    for (int i = 0; i <= lasers.high_water && active(); ++i) {
      const Rect_bullet& r = lasers.Get(i);
      if (r.state != 1 || r.collide != 1 || !Hit_rect_circle(r.hit_corners, waves.Out_enemy_Hit(k))) continue;
      if (!e.invulnerable()) Damage_enemy(run, k, r.power, Weapon::Laser);
    }
    // The bomb reaches every active enemy, wherever it is.
    if (active() && pc.bomb_damage && !e.invulnerable()) Damage_enemy(run, k, pc.Out_bomb_damage(), Weapon::Bomb);
  }
}

// The gauge attack's cancel: character 1's two bands, character 0's circle around the origin.
void Flash_cancel(Player_control& pc, P_Bullet& pool, int i) {
  const Player_obj& p = pc.player;
  if (!p.flash_on) return;
  if (pc.character == 1) {
    for (int n = 0; n < 2 && !Freed(pool, i); ++n)
      if (Hit_box_circle(pc.Get_flash_rect(n), pool.Out_bullet_Hit(i))) pool.Cancel(i);
  } else if (pc.character == 0) {
    if (Hit_circles(Hit_circle{p.flash_origin, 50.0f}, pool.Out_bullet_Hit(i))) pool.Cancel(i);
  }
}

// The ship against a bullet: a hit removes it. Returns true when the bullet is gone.
bool Ship_touch(Player_control& pc, P_Bullet& pool, int i) {
  if (!Hit_circles(pool.Out_bullet_Hit(i), pc.Out_player_Hit())) return false;
  pc.Hit();
  pool.Delete(i);
  return Freed(pool, i);
}

// A bullet is grazed once in its life, and only by a Normal ship.
void Graze_bullet(Player_control& pc, P_Bullet& pool, int i) {
  Bullet_obj& b = pool.Bullet(i);
  if (pc.player.state != Player_state::Normal || b.grazed) return;
  if (!Hit_circles(pool.Out_bullet_Hit(i), pc.Out_graze_Hit())) return;
  b.grazed = 1;
  pc.Graze();
}

// The erase circle cancels what it touches; an uncancellable bullet inside it stays but is spared
// the ship for this frame.
bool Erased(STG_main& run, P_Bullet& pool, int i) {
  const Erase_effect& erase = *run.erase;
  if (!erase.active || !Hit_circles(erase.circle, pool.Out_bullet_Hit(i))) return false;
  pool.Cancel(i);
  return true;
}

// Pass 2. The gauge attack runs before the erase, ship and graze tests.
void Enemy_bullets_pass(STG_main& run) {
  Player_control& pc = *run.player;
  P_Bullet& pool = run.enemies->bullet;
  P_Bullet& shots = pc.shots;
  for (int i = 0; i <= pool.high_water; ++i) {
    if (pool.Bullet(i).state != 1 || !pool.Bullet(i).collide) continue;
    if (pc.player.state == Player_state::Bombing) {
      pool.Cancel(i);
      continue;
    }
    Flash_cancel(pc, pool, i);
    if (Freed(pool, i) || Erased(run, pool, i) || Ship_touch(pc, pool, i)) continue;
    Graze_bullet(pc, pool, i);
    // Kind 29 swallows the shots that touch it.
    if (pool.Bullet(i).kind != 29) continue;
    const Hit_circle me = pool.Out_bullet_Hit(i);
    for (int s = 0; s <= shots.high_water; ++s)
      if (shots.Bullet(s).state == 1 && Hit_circles(shots.Out_bullet_Hit(s), me)) shots.Delete(s);
  }
}

// Passes 3 and 5. An enemy laser grazes on every frame it touches; a boss laser once.
void Lasers_pass(Player_control& pc, Rect_bullet_pool& pool, bool graze_once) {
  for (int i = 0; i <= pool.high_water; ++i) {
    Rect_bullet& r = pool.Get(i);
    if (r.state != 1 || r.collide != 1) continue;
    if (Hit_rect_circle(r.hit_corners, pc.Out_player_Hit())) pc.Hit();
    if (pc.player.state != Player_state::Normal || (graze_once && r.grazed)) continue;
    if (!Hit_rect_circle(r.hit_corners, pc.Out_graze_Hit())) continue;
    r.grazed = 1;
    pc.Graze();
  }
}

// Pass 4. The gauge attack comes after the ship and graze tests.
void Boss_bullets_pass(STG_main& run) {
  Player_control& pc = *run.player;
  P_Bullet& pool = run.boss->bullet;
  for (int i = 0; i <= pool.high_water; ++i) {
    if (pool.Bullet(i).state != 1 || !pool.Bullet(i).collide) continue;
    if (pc.player.state == Player_state::Bombing) {
      pool.Cancel(i);
      continue;
    }
    if (Erased(run, pool, i) || Ship_touch(pc, pool, i)) continue;
    Graze_bullet(pc, pool, i);
    Flash_cancel(pc, pool, i);
  }
}

// Pass 6: boss 1, only while it attacks. On the extra stage (but its easiest level) the negative
// mode weapons, the bomb included, leave it untouched.
void Boss_pass(STG_main& run) {
  Player_control& pc = *run.player;
  Boss_main& boss = *run.boss;
  Boss_obj& b = boss.boss;
  if (b.presence != Boss_presence::Present || b.phase_state != Phase_state::Attack) return;
  const bool shielded = run.extra && run.difficulty != 4;
  auto circle = [&boss, &b] {
    boss.hit = Hit_circle{b.pos, b.hit_r};
    return boss.hit;
  };
  auto damage_sound = [&b] {
    Sound_control::Get_instance().Play_se(b.hp < b.hp_max / 5 ? Se_id::Damage_01 : Se_id::Damage_00, 255);
  };
  if (Hit_circles(circle(), pc.Out_player_Hit())) pc.Hit();

  P_Bullet& shots = pc.shots;
  for (int i = 0; i <= shots.high_water; ++i) {
    const Bullet_obj& s = shots.Bullet(i);
    if (s.state != 1 || !s.collide || !Hit_circles(shots.Out_bullet_Hit(i), circle())) continue;
    if (s.mode < 0 && shielded) {
      shots.Delete(i);
      continue;
    }
    b.hp -= s.power;
    shots.Delete(i);
    Add_score(pc, 10);
    if (run.frame % 3 == 0) damage_sound();
  }
  Rect_bullet_pool& lasers = pc.rect_pool;
  for (int i = 0; i <= lasers.high_water; ++i) {
    const Rect_bullet& r = lasers.Get(i);
    if (r.state != 1 || r.collide != 1 || !Hit_rect_circle(r.hit_corners, circle())) continue;
    if (r.mode < 0 && shielded) continue;
    b.hp -= r.power;
    Add_score(pc, 10);
    damage_sound();
  }
  if (pc.bomb_damage && !shielded) b.hp -= pc.Out_bomb_damage();
}

// Pass 7: attraction by a focused ship, then pick-up.
void Items_pass(Player_control& pc) {
  Item_main& items = Item_main::Get_instance();
  for (int i = 0; i <= items.top; ++i) {
    if (!items.items[i].live) continue;
    const Hit_circle c = items.Out_item_Hit(i);
    const int kind = items.items[i].kind;
    int& homing = items.items[i].homing;
    if (pc.focused && homing != 2 && kind != Item_kind::Star) homing = Hit_circles(pc.Out_collect_Hit(), c) ? 1 : 0;
    if (Hit_circles(c, pc.Out_player_Hit()) || (kind == Item_kind::Star && items.items[i].age >= 150)) {
      pc.Take_item(kind);
      items.Remove(i);
    }
  }
}

}  // namespace

void STG_main::Check_collision() {
  Player_control& pc = *player;
  Enemies_pass(*this);
  Enemy_bullets_pass(*this);
  Lasers_pass(pc, enemies->rect_pool, false);
  Boss_bullets_pass(*this);
  Lasers_pass(pc, boss->rect_pool, true);
  Boss_pass(*this);
  Items_pass(pc);
}
