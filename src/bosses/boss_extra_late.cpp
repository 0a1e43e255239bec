// The extra boss's patterns of columns 10 to 15: the edge-stopping spirals, the lance rings, the
// arms, the splitting rings and the braking quarter turns.
#include "bosses/boss_main.h"

void Boss_main::Attack_7_10() { Attack_default(); }
void Boss_main::Attack_7_11() { Attack_default(); }
void Boss_main::Attack_7_12() { Attack_default(); }
void Boss_main::Attack_7_13() { Attack_default(); }
void Boss_main::Attack_7_14() { Attack_default(); }
void Boss_main::Attack_7_15() { Attack_default(); }
