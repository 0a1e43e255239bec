#pragma once
// One move-file row made into an enemy, with the values that would index past a table neutralised.
#include <string>
#include <vector>

#include "enemies/move_file.h"
#include "stage/enemy_record.h"

constexpr int kEnemy_table_slots = 100;  // each of the three dispatch tables
constexpr int kEnemy_sprites = 10;
constexpr float kEnemy_hit_radius = 5.0f;  // the same for every sprite
// The last slot of each table is a no-op: rows naming no table entry are sent there.
constexpr int kNo_op_slot = kEnemy_table_slots - 1;

// hp from the file's column 5: the product in single precision (45 gives 63, not 62), saturated.
int32_t Enemy_hp(int32_t value);

// The record of row `index`, Wait and ready to come on. Each value the manager had to change or
// that no table knows adds a line to `findings`.
Enemy_record Convert_row(const Move_row& row, int index, std::vector<std::string>& findings);
