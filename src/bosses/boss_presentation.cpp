// The boss's presentation: banners, aura, bonus display, sprite, gauge and position marker. The
// manager and its phase machine call these at their points; their drawing comes with the boss
// presentation.
#include "bosses/boss_main.h"

void Boss_main::Spell_name_start(int n) {}
void Boss_main::Spell_name_update() {}
void Boss_main::Spell_name_end(int n) {}
void Boss_main::Aura_start() {}
void Boss_main::Aura_end() {}
void Boss_main::Aura_update() {}
void Boss_main::Draw_spell_name() {}
void Boss_main::Draw_aura() {}
void Boss_main::Draw_bonus() {}
void Boss_main::Draw_boss() {}
void Boss_main::Draw_gauge() {}
void Boss_main::Draw_board() {}
