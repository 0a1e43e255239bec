// The patterns of the stage-3 boss met by characters 0 and 2 and its row of the attack table.
#include "bosses/boss_main.h"

void Boss_main::Fill_attack_row_3a() {}
