/*
 * Holds what every enemy manager shares: the bullet pools, activation by the stage frame, the
 * death check after damage and the hit circles. The building of a stage's manager goes through one
 * installed maker. Without a maker, the base itself is built; it starts with an empty enemy list,
 * and its Update and Draw do nothing.
 */
#include "stage/enemy_waves.h"

#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"

Enemy_waves::Enemy_waves(Play_rect* area_, int stage_, int difficulty_)
    : bullet(area_),
      rect_pool(area_),
      area(area_),
      leave_area{area_->x1 - 150.0f, area_->y1 - 150.0f, area_->x2 + 150.0f, area_->y2 + 150.0f},
      width(area_->x2 - area_->x1),
      height(area_->y2 - area_->y1),
      difficulty(difficulty_),
      stage(stage_) {}

Enemy_waves::~Enemy_waves() { rect_pool.Clear(); }

void Enemy_waves::Update_bullets() {
  bullet.Move_all();
  rect_pool.Update();
}

void Enemy_waves::Activate_due() {
  for (auto& e : enemy)
    if (e->appear_frame == frame) e->state = Enemy_state::Active;
}

void Enemy_waves::Check_death(int k) {
  if (k < 0 || k >= static_cast<int>(enemy.size())) return;
  Enemy_record& e = *enemy[k];
  // An enemy that still has hp, or one that is Wait or already Gone (both below Active), is left
  // alone, so a death plays its sound and explosion only once.
  if (e.hp > 0 || e.state < Enemy_state::Active) return;
  e.state = Enemy_state::Gone;
  Sound_control::Get_instance().Play_se(Se_id::Enemy_death, 255);
  Effect_main::Get_instance().Enter(Effect_kind::Enemy_death, e.pos.x, e.pos.y, 0.0, 0.0, 0.0);
}

Hit_circle Enemy_waves::Out_enemy_Hit(int k) const {
  // An index outside the list gives a default circle.
  if (k < 0 || k >= static_cast<int>(enemy.size())) return Hit_circle{};
  return Hit_circle{enemy[k]->pos, enemy[k]->hit_r};
}

namespace {
Enemy_waves_maker& Maker() {
  static Enemy_waves_maker maker;
  return maker;
}
// The missing maker has been reported (once: every stage of every run would say it again).
bool& Missing_maker_told() {
  static bool told = false;
  return told;
}
}  // namespace

void Set_enemy_waves_maker(Enemy_waves_maker maker) {
  Maker() = std::move(maker);
  // After a new installation, a missing maker is reported again.
  Missing_maker_told() = false;
}

std::unique_ptr<Enemy_waves> Make_enemy_waves(Play_rect* area, int stage, int difficulty, int character) {
  if (Maker()) return Maker()(area, stage, difficulty, character);
  if (!Missing_maker_told()) {
    Missing_maker_told() = true;
    PrintDebugText("Enemy_waves : no enemy maker was installed; the stages run without enemies\n");
  }
  return std::make_unique<Enemy_waves>(area, stage, difficulty);
}
