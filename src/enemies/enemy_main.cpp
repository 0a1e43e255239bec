/*
 * Holds the enemy manager's dispatch tables and its per-frame update. Three tables of
 * member-function pointers, for movement scripts, shot patterns and bullet behaviours, are filled
 * at construction, with the no-op in every slot the fixed lists leave empty. Slot sends any id
 * outside the tables to the no-op slot, so a bad number from a move file does nothing. Each Update
 * runs every active enemy in list order, and Update_bullets runs each live bullet's behaviour
 * before moving them all.
 */
#include "enemies/enemy_main.h"

#include <algorithm>
#include <cmath>

#include "enemies/move_row.h"
#include "platform/window.h"

// Entry i is E_move_i, and an enemy's move_id indexes it directly, so reordering or skipping an
// entry would give every later script number the wrong movement.
const std::array<Enemy_main::Enemy_op, Enemy_main::kMove_scripts> Enemy_main::k_move = {
    &Enemy_main::E_move_00,
    &Enemy_main::E_move_01,
    &Enemy_main::E_move_02,
    &Enemy_main::E_move_03,
    &Enemy_main::E_move_04,
    &Enemy_main::E_move_05,
    &Enemy_main::E_move_06,
    &Enemy_main::E_move_07,
    &Enemy_main::E_move_08,
    &Enemy_main::E_move_09,
    &Enemy_main::E_move_10,
    &Enemy_main::E_move_11,
    &Enemy_main::E_move_12,
    &Enemy_main::E_move_13,
    &Enemy_main::E_move_14,
    &Enemy_main::E_move_15,
    &Enemy_main::E_move_16,
    &Enemy_main::E_move_17,
    &Enemy_main::E_move_18,
    &Enemy_main::E_move_19,
    &Enemy_main::E_move_20,
    &Enemy_main::E_move_21,
    &Enemy_main::E_move_22,
    &Enemy_main::E_move_23,
    &Enemy_main::E_move_24,
    &Enemy_main::E_move_25,
    &Enemy_main::E_move_26,
    &Enemy_main::E_move_27,
    &Enemy_main::E_move_28,
    &Enemy_main::E_move_29,
    &Enemy_main::E_move_30,
    &Enemy_main::E_move_31,
    &Enemy_main::E_move_32,
    &Enemy_main::E_move_33,
    &Enemy_main::E_move_34,
    &Enemy_main::E_move_35,
    &Enemy_main::E_move_36,
    &Enemy_main::E_move_37,
    &Enemy_main::E_move_38,
    &Enemy_main::E_move_39,
    &Enemy_main::E_move_40,
    &Enemy_main::E_move_41,
    &Enemy_main::E_move_42,
    &Enemy_main::E_move_43,
    &Enemy_main::E_move_44,
    &Enemy_main::E_move_45,
    &Enemy_main::E_move_46,
    &Enemy_main::E_move_47,
    &Enemy_main::E_move_48,
    &Enemy_main::E_move_49,
    &Enemy_main::E_move_50,
    &Enemy_main::E_move_51,
    &Enemy_main::E_move_52,
    &Enemy_main::E_move_53,
    &Enemy_main::E_move_54,
    &Enemy_main::E_move_55,
    &Enemy_main::E_move_56,
    &Enemy_main::E_move_57,
    &Enemy_main::E_move_58,
    &Enemy_main::E_move_59,
    &Enemy_main::E_move_60,
    &Enemy_main::E_move_61,
    &Enemy_main::E_move_62,
    &Enemy_main::E_move_63,
    &Enemy_main::E_move_64,
    &Enemy_main::E_move_65,
    &Enemy_main::E_move_66,
    &Enemy_main::E_move_67,
    &Enemy_main::E_move_68,
    &Enemy_main::E_move_69,
    &Enemy_main::E_move_70,
    &Enemy_main::E_move_71,
    &Enemy_main::E_move_72,
    &Enemy_main::E_move_73,
    &Enemy_main::E_move_74,
    &Enemy_main::E_move_75,
    &Enemy_main::E_move_76,
    &Enemy_main::E_move_77,
    &Enemy_main::E_move_78,
    &Enemy_main::E_move_79,
    &Enemy_main::E_move_80,
    &Enemy_main::E_move_81,
    &Enemy_main::E_move_82,
    &Enemy_main::E_move_83};

// Entry i is E_fire_i, reached through an enemy's shot_id, so the order here is the shot numbering
// the move files use.
const std::array<Enemy_main::Enemy_op, Enemy_main::kShot_patterns> Enemy_main::k_fire = {
    &Enemy_main::E_fire_00,
    &Enemy_main::E_fire_01,
    &Enemy_main::E_fire_02,
    &Enemy_main::E_fire_03,
    &Enemy_main::E_fire_04,
    &Enemy_main::E_fire_05,
    &Enemy_main::E_fire_06,
    &Enemy_main::E_fire_07,
    &Enemy_main::E_fire_08,
    &Enemy_main::E_fire_09,
    &Enemy_main::E_fire_10,
    &Enemy_main::E_fire_11,
    &Enemy_main::E_fire_12,
    &Enemy_main::E_fire_13,
    &Enemy_main::E_fire_14,
    &Enemy_main::E_fire_15,
    &Enemy_main::E_fire_16,
    &Enemy_main::E_fire_17,
    &Enemy_main::E_fire_18,
    &Enemy_main::E_fire_19,
    &Enemy_main::E_fire_20,
    &Enemy_main::E_fire_21,
    &Enemy_main::E_fire_22,
    &Enemy_main::E_fire_23,
    &Enemy_main::E_fire_24,
    &Enemy_main::E_fire_25,
    &Enemy_main::E_fire_26,
    &Enemy_main::E_fire_27,
    &Enemy_main::E_fire_28,
    &Enemy_main::E_fire_29,
    &Enemy_main::E_fire_30,
    &Enemy_main::E_fire_31,
    &Enemy_main::E_fire_32,
    &Enemy_main::E_fire_33,
    &Enemy_main::E_fire_34,
    &Enemy_main::E_fire_35,
    &Enemy_main::E_fire_36,
    &Enemy_main::E_fire_37,
    &Enemy_main::E_fire_38,
    &Enemy_main::E_fire_39,
    &Enemy_main::E_fire_40,
    &Enemy_main::E_fire_41,
    &Enemy_main::E_fire_42,
    &Enemy_main::E_fire_43,
    &Enemy_main::E_fire_44,
    &Enemy_main::E_fire_45,
    &Enemy_main::E_fire_46,
    &Enemy_main::E_fire_47,
    &Enemy_main::E_fire_48,
    &Enemy_main::E_fire_49,
    &Enemy_main::E_fire_50,
    &Enemy_main::E_fire_51,
    &Enemy_main::E_fire_52,
    &Enemy_main::E_fire_53,
    &Enemy_main::E_fire_54,
    &Enemy_main::E_fire_55,
    &Enemy_main::E_fire_56,
    &Enemy_main::E_fire_57};

namespace {
// A table index from a number that may name no slot: those go to the no-op slot.
int Slot(int32_t id) { return id >= 0 && id < kEnemy_table_slots ? id : kNo_op_slot; }

// A difficulty outside 0..6 is logged and clamped, so 9 becomes 6 and -2 becomes 0; it runs in the
// base initializer, so the base and all later steps see only the clamped value.
int Clamp_difficulty(int difficulty) {
  if (difficulty >= 0 && difficulty <= 6) return difficulty;
  PrintDebugText("Enemy_main : difficulty %d is outside 0..6\n", difficulty);
  return std::clamp(difficulty, 0, 6);
}
}  // namespace

// Handles are set to -1 before Load_sprites so that Release_sprites in the destructor skips any
// never loaded. The tables are filled before the move file is read. A failed read is not reported
// here and keeps whatever rows it had already appended.
Enemy_main::Enemy_main(Play_rect* area_, int stage_, int difficulty_, int character)
    : Enemy_waves(area_, stage_, Clamp_difficulty(difficulty_)) {
  for (float& r : hit_radius) r = kEnemy_hit_radius;
  for (auto& sheet : sprite)
    for (int32_t& handle : sheet) handle = -1;
  Set_move_table();
  Set_shot_table();
  Set_bullet_move_table();
  // Reads stage and difficulty as the base holds them, that is, after clamping.
  Load_move_file(stage, difficulty, character);
  frame = 0;
  Load_sprites();
}

Enemy_main::~Enemy_main() { Release_sprites(); }

void Enemy_main::Set_move_table() {
  // The fill comes first so that slots past the end of k_move keep the no-op; the copy then places
  // E_move_i in slot i.
  std::fill(std::begin(move_func), std::end(move_func), &Enemy_main::No_op);
  std::copy(k_move.begin(), k_move.end(), move_func);
}

// The shot patterns fill slots 0..57; every other slot is the no-op, which still counts shot_frame.
void Enemy_main::Set_shot_table() {
  std::fill(std::begin(shot_func), std::end(shot_func), &Enemy_main::No_op);
  std::copy(k_fire.begin(), k_fire.end(), shot_func);
}

// The bullet behaviours fill slots 1..16; 0 (no behaviour) and every other slot is the no-op.
void Enemy_main::Set_bullet_move_table() {
  std::fill(std::begin(bullet_move_func), std::end(bullet_move_func), &Enemy_main::No_op);
  std::copy(k_bullet_move.begin(), k_bullet_move.end(), bullet_move_func);
}

// Without a player pointer the last copied position stays. The size is read again each pass, and
// only enemies at Active or above are moved.
void Enemy_main::Update() {
  if (player_pos) player_at = *player_pos;
  for (size_t k = 0; k < enemy.size(); ++k)
    if (enemy[k]->state >= Enemy_state::Active) Move_enemy(static_cast<int>(k));
}

// One frame of one enemy: script, motion, leaving, then the pattern, which runs even for an enemy
// that has just left, and the clocks.
void Enemy_main::Move_enemy(int k) {
  Enemy_record& e = *enemy[k];
  // The script runs before the motion below, so a speed or heading it sets on frame 0 already
  // moves the enemy that frame.
  const Enemy_op script = move_func[Slot(e.move_id)];
  (this->*script)(k);
  // Heading motion uses cos and sin in double rounded to float; a negative speed moves against the
  // heading. Example: angle k_pi_2 at speed 10 adds about 0 to x and 10 to y.
  e.pos.x += static_cast<float>(std::cos(e.angle)) * e.speed;
  e.pos.y += static_cast<float>(std::sin(e.angle)) * e.speed;
  e.pos.x += e.vel.x;
  e.pos.y += e.vel.y;
  // Edges count as inside; NaN is outside.
  const float x = area->x1 + e.pos.x, y = area->y1 + e.pos.y;
  // The leave rectangle is in screen terms, so the play area's origin is added to the enemy's
  // area-relative position first.
  const bool inside = leave_area.x1 <= x && x <= leave_area.x2 && leave_area.y1 <= y && y <= leave_area.y2;
  if (!inside) e.state = Enemy_state::Gone;
  // A negative shot_id means no pattern and no shot_frame count. Otherwise the pattern starts on
  // the frame equal to shot_start, and shot_frame counts the pattern calls made so far.
  if (e.shot_id >= 0 && e.frame >= e.shot_start) {
    const Enemy_op pattern = shot_func[Slot(e.shot_id)];
    (this->*pattern)(k);
    e.shot_frame += 1;
  }
  // The age goes up last, so every script and pattern sees frame 0 on its first call.
  e.frame += 1;
}

void Enemy_main::Update_bullets() {
  // A behaviour may spawn bullets: the high-water index is read again after every step.
  for (int i = 0; i <= bullet.high_water; ++i) {
    const Bullet_obj& b = bullet.Bullet(i);
    if (b.state <= 0) continue;
    // A bullet's behaviour number goes through Slot as well, so one outside the table runs the
    // no-op.
    const Enemy_op behaviour = bullet_move_func[Slot(b.behaviour)];
    (this->*behaviour)(i);
  }
  // All behaviours run before any bullet moves, so each one acts on positions from the frame
  // before.
  bullet.Move_all();
  rect_pool.Update();
}

void Install_enemy_main() {
  // The registered maker builds an Enemy_main from the area, stage, difficulty and character it is
  // given.
  Set_enemy_waves_maker([](Play_rect* area, int stage, int difficulty, int character) {
    return std::make_unique<Enemy_main>(area, stage, difficulty, character);
  });
}
