// The patterns of the stage-6 boss and its row of the attack table.
#include "bosses/boss_main.h"

void Boss_main::Fill_attack_row_6() {}
