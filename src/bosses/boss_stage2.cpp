// The patterns of the stage-2 boss and its row of the attack table.
#include "bosses/boss_main.h"

void Boss_main::Fill_attack_row_2() {}
