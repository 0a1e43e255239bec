#pragma once
// The effect vocabulary: the first argument of Effect_main::Enter and the kind of every effect
// record, and the blend modes of a record (numbered as the kit numbers them, not as the bullets do).

namespace Effect_kind {
enum : int {
  Boss_name = 0, Spell_cutin, Stage_title, Stage_frame_a, Stage_frame_b, Stage_subtitle, Stage_text,
  Music_title, Bullet_erase, Warning, Shot_flash, Blank_11, Boss_defeat, Enemy_death, Enemy_death_b,
  Flash_0, Flash_1, Flash_2, Flash_name, Bomb_0, Bomb_1, Bomb_2, Bomb_name, Barrier_hit, Barrier_lost,
  Barrier_end, Full_power, Extend, Item_line, Smoke_pair, Smoke_band_a, Smoke_single, Smoke_band_b,
  Sun_shine, Heat_lines, Gravity_a, Gravity_b, Gauge_extend, Blank_38, Snow,
  Count,     // 40
  Unused = 41,  // the kind of a record that was never used
};
}

namespace Effect_blend {
enum : int { None = 0, Alpha = 1, Add = 2, Flicker = 3 };
}

// Kinds that only other kinds make: a request of one of these (or of 38, or outside 0..39) is refused.
bool Is_request_kind(int kind);
// Kinds that have no per-frame rule of their own: the record still moves and ages.
bool Has_calc_rule(int kind);
