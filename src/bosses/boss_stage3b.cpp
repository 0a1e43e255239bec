// The patterns of the stage-3 boss met by character 1 and its row of the attack table.
#include "bosses/boss_main.h"

void Boss_main::Fill_attack_row_3b() {}
