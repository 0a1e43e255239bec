// The extra boss's column 19: a fixed script over the attack clock rather than cycles.
#include "bosses/boss_main.h"

void Boss_main::Attack_7_19() { Attack_default(); }
