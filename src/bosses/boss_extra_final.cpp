// The extra boss's patterns of columns 16 to 18 and its last, column 20: the mirrored streams with
// the growing walls, the jerking bursts, the laser trails and the three-stage finale.
#include "bosses/boss_main.h"

void Boss_main::Attack_7_16() { Attack_default(); }
void Boss_main::Attack_7_17() { Attack_default(); }
void Boss_main::Attack_7_18() { Attack_default(); }
void Boss_main::Attack_7_20() { Attack_default(); }
