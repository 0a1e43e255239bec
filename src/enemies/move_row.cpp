/*
 * Turns one tokenised move-file row into an Enemy_record. Columns 0 to 19 are parsed as integers
 * or decimals, and the runtime fields are reset to those of an enemy waiting to appear. The values
 * that index the dispatch tables are then checked. A move or shot number past the tables is sent
 * to the no-op slot, while a bad sprite, bullet picture or item is only reported. Each finding is
 * one line, prefixed with the row's index and its source line.
 */
#include "enemies/move_row.h"

#include <cmath>
#include <limits>

#include "shell/load_main.h"
#include "shell/text_number.h"

int32_t Enemy_hp(int32_t value) {
  const float hp = static_cast<float>(value) * 1.4f;
  // 2147483648.0f is 2^31, the first float past int32's range, so larger products are clamped; for
  // example, 1600000000 × 1.4 gives the maximum.
  if (hp >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (hp <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  // Truncates toward zero, so -3 gives -4.2 and then -4.
  return static_cast<int32_t>(hp);
}

namespace {

std::string Row_name(int index, const Move_row& row) {
  return "Enemy_main : row " + std::to_string(index) + " (line " + std::to_string(row.line) + "): ";
}

}  // namespace

Enemy_record Convert_row(const Move_row& row, int index, std::vector<std::string>& findings) {
  const auto integer = [&row](int c) { return Text_to_int(row.cells[c]); };
  const auto decimal = [&row](int c) { return static_cast<float>(Text_to_decimal(row.cells[c])); };
  Enemy_record e;
  e.appear_frame = integer(0);
  e.move_id = integer(1);
  e.kind = integer(2);
  e.pos = {decimal(3), decimal(4)};
  e.hp = Enemy_hp(integer(5));
  e.speed = decimal(6);
  e.wait = integer(7);
  // Any nonzero value in column 8 becomes 1.
  e.no_erase = integer(8) != 0 ? 1 : 0;
  e.shot_id = integer(9);
  e.shot_start = integer(10);
  e.bullet_kind = integer(11);
  e.bullet_color = integer(12);
  // Column 13 is parsed as an integer and only then widened to float.
  e.shot_param = static_cast<float>(integer(13));
  for (int i = 0; i < 6; ++i) e.item[i] = integer(14 + i);

  e.state = Enemy_state::Wait;
  e.shot_frame = 0;
  e.vel = {0.0f, 0.0f};
  e.facing = 1;
  e.shot_work = {};
  e.frame = 0;
  e.hp_max = e.hp;
  e.owner = index;
  e.hit_r = kEnemy_hit_radius;

  const std::string name = Row_name(index, row);
  // Only 0..99 indexes a table; 120, for example, is sent to slot 99.
  if (e.move_id < 0 || e.move_id >= kEnemy_table_slots) {
    findings.push_back(name + "move " + std::to_string(e.move_id) + " has no script; the enemy is not steered");
    e.move_id = kNo_op_slot;
  }
  // A negative shot_id keeps its meaning: never shoots.
  if (e.shot_id >= kEnemy_table_slots) {
    findings.push_back(name + "shot " + std::to_string(e.shot_id) + " has no pattern; the enemy does not fire");
    e.shot_id = kNo_op_slot;
  }
  // The kind itself is left as read; the check only adds a finding.
  if (e.kind < 0 || e.kind >= kEnemy_sprites)
    findings.push_back(name + "sprite " + std::to_string(e.kind) + " does not exist; the enemy is not drawn");
  if (e.bullet_kind < 0 || e.bullet_kind >= kBullet_kinds || e.bullet_color < 0 || e.bullet_color >= kBullet_colours)
    findings.push_back(name + "bullet " + std::to_string(e.bullet_kind) + "/" + std::to_string(e.bullet_color) +
                       " has no picture");
  // -1 is accepted along with 0..7.
  for (int item : e.item)
    if (item < -1 || item > 7) findings.push_back(name + "item " + std::to_string(item) + " does not exist");
  return e;
}
