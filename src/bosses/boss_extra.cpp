// The extra boss's row of the attack table and the two rules its gravity fields share: the turn
// toward a point and the test of a bullet passing a field. The patterns are in boss_extra_early.cpp
// (columns 0 to 9), boss_extra_late.cpp (10 to 15), boss_extra_final.cpp (16 to 18 and 20) and
// boss_extra_timeline.cpp (19).
#include <cmath>

#include "bosses/boss_aim.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"

void Boss_main::Fill_attack_row_7() {
  Attack_op* row = attack_func[7];
  row[0] = &Boss_main::Attack_7_00;
  row[1] = &Boss_main::Attack_7_01;
  row[2] = &Boss_main::Attack_7_02;
  row[3] = &Boss_main::Attack_7_03;
  row[4] = &Boss_main::Attack_7_04;
  row[5] = &Boss_main::Attack_7_05;
  row[6] = &Boss_main::Attack_7_06;
  row[7] = &Boss_main::Attack_7_07;
  row[8] = &Boss_main::Attack_7_08;
  row[9] = &Boss_main::Attack_7_09;
  row[10] = &Boss_main::Attack_7_10;
  row[11] = &Boss_main::Attack_7_11;
  row[12] = &Boss_main::Attack_7_12;
  row[13] = &Boss_main::Attack_7_13;
  row[14] = &Boss_main::Attack_7_14;
  row[15] = &Boss_main::Attack_7_15;
  row[16] = &Boss_main::Attack_7_16;
  row[17] = &Boss_main::Attack_7_17;
  row[18] = &Boss_main::Attack_7_18;
  row[19] = &Boss_main::Attack_7_19;
  row[20] = &Boss_main::Attack_7_20;
  // Row 0, which no stage uses, starts with the extra boss's streams.
  attack_func[0][0] = &Boss_main::Attack_7_16;
}

// Headings are never wrapped: a heading a full turn past phi turns the other way, as recorded runs
// expect.
double Boss_main::Turn_toward_7(double h, double phi, double s) {
  if (h <= phi && h > phi - kPi + kPi_100) return h + s;
  return h - s;
}

bool Boss_main::Passing_7(const Bullet_obj& b, double qx, double qy, double r) {
  return Sweep_hit(b.pos.x, b.pos.y, qx, qy, r + b.hit_r, 0.0, b.speed, b.angle) != 0;
}

// phi in single precision, as the aim at the player is taken, so that a field at the player turns
// a bullet exactly as Aim_bullet would.
void Boss_main::Turn_bullet_7(Bullet_obj& b, float qx, float qy, double s) {
  const double phi = std::atan2(qy - b.pos.y, qx - b.pos.x);  // the float overload
  b.angle = Turn_toward_7(b.angle, phi, s);
}
