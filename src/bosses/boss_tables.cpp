// The per-stage, per-phase tables of the boss fights, filled from constant source tables. Only the
// character and the difficulty change the values, so every row is filled whatever the stage. The
// formulas are single precision throughout: a double (or fused) product lands on the other side
// of a rounding step for some cells.
#include "bosses/boss_main.h"

namespace {

constexpr int kRows = Boss_main::kRows;
constexpr int kPhases = Boss_main::kPhases;
using Row = int[kPhases];  // a source row; 0 where the row ends

constexpr int kAppear[kRows][3] = {
    {50, 20000, -100},  {2000, 4400, -100}, {3000, 5400, -100}, {3100, 6000, -100}, {5000, 8000, -100},
    {4250, 6800, -100}, {2400, 3300, -100}, {5100, 8100, -100}, {4400, 6200, -100}, {0, 0, 0},
};

// Hit points before the difficulty, for characters 0 and 2 (they differ at row 7, phase 6 only).
constexpr Row kHp_0[kRows] = {
    {10000, 1000, 1000, 1000},
    {40000, 50000, 30000, 60000, 40000, 40000},
    {40000, 50000, 60000, 30000, 70000, 30000, 60000, 80000},
    {60000, 60000, 60000, 50000, 30000, 50000, 40000, 60000, 40000, 50000, 100},
    {50000, 80000, 50000, 30000, 30000, 50000, 50000, 80000},
    {60000, 30000, 30000, 40000, 60000, 20000, 30000, 50000, 30000, 50000},
    {35000, 35000, 50000, 40000, 40000, 60000, 60000, 35000, 50000, 70000, 180000},
    {40000, 35000, 35000, 50000, 50000, 30000, 40000, 50000, 30000, 50000, 60000,
     50000, 70000, 50000, 50000, 50000, 70000, 70000, 99999, 99999, 130000},
};
constexpr int kHp_2_extra_phase_6 = 50000;

constexpr Row kHp_1[kRows] = {
    {1000, 1000, 1000, 1000},
    {40000, 50000, 30000, 60000, 50000, 60000},
    {40000, 50000, 60000, 30000, 90000, 30000, 100000, 120000},
    {80000, 90000, 90000, 120000, 90000, 110000, 90000, 70000, 140000, 150000, 100},
    {50000, 80000, 50000, 40000, 60000, 50000, 50000, 80000},
    {90000, 25000, 60000, 50000, 80000, 15000, 50000, 40000, 45000, 40000},
    {25000, 50000, 70000, 100000, 60000, 80000, 80000, 70000, 80000, 140000, 230000},
    {45000, 45000, 55000, 65000, 65000, 55000, 30000, 65000, 50000, 65000, 85000,
     55000, 85000, 55000, 60000, 50000, 75000, 65000, 99999, 99999, 190000},
};

// Bonus before the difficulty and the row term (the same for every character). Row 6 has ten
// entries for eleven phases: its last card pays the row term alone.
constexpr Row kBonus[kRows] = {
    {100, 100},
    {0, 100000, 0, 150000, 0, 200000},
    {100000, 0, 200000, 0, 150000, 0, 250000, 200000},
    {0, 150000, 0, 200000, 0, 150000, 0, 250000, 300000, 200000},
    {0, 150000, 0, 300000, 0, 250000, 300000, 300000},
    {200000, 0, 250000, 0, 300000, 0, 250000, 0, 300000, 350000},
    {0, 200000, 0, 250000, 0, 250000, 0, 250000, 300000, 350000},
    {150000, 200000, 150000, 0, 150000, 0, 300000, 0, 250000, 0, 200000,
     0, 250000, 0, 300000, 0, 250000, 0, 300000, 350000, 400000},
};

// Card numbers; rows 8 and 9 are the character-1 variants of rows 6 and 7.
constexpr Row kCard[kRows] = {
    {0, 9, 0, 6, 0, 8, 0, 12, 11, 10},
    {0, 3, 0, 3, 0, 6},
    {5, 0, 1, 0, 5, 0, 1, 1},
    {0, 3, 0, 1, 0, 3, 0, 5, 5, 4},
    {0, 8, 0, 8, 0, 2, 3, 4},
    {3, 0, 5, 0, 4, 0, 12, 0, 7, 6},
    {0, 7, 0, 2, 0, 6, 0, 1, 0, 4, 3},
    {2, 2, 1, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 12, 0, 7, 0, 6, 9, 4},
    {0, 8, 0, 2, 0, 6, 0, 1, 0, 4, 3},
    {11, 11, 10, 0, 3, 0, 3, 0, 3, 0, 3, 0, 3, 0, 12, 0, 7, 0, 6, 9, 4},
};

constexpr int kLeave[kRows][3] = {
    {0, 1, -1}, {1, 5, -1}, {0, 7, -1}, {1, 9, -1}, {1, 7, -1},
    {0, 9, -1}, {1, 10, -1}, {2, 20, -1}, {0, 0, 0}, {0, 0, 0},
};

constexpr int kCards_in_stage[kRows] = {0, 3, 5, 6, 6, 6, 6, 13, 0, 0};

// The hit-point factor of a difficulty: 0.9 to 1.2 on the six stages, 0.9 to 1.3 on the extra.
float Hp_factor(int d) { return d <= 3 ? static_cast<float>(d) * 0.1f + 0.9f : static_cast<float>(d - 4) * 0.2f + 0.9f; }

int Hp_of(int base, float m) {
  const int scaled = static_cast<int>(static_cast<float>(base) * 1.5f);
  return static_cast<int>(m * static_cast<float>(static_cast<int>(static_cast<float>(scaled) * 0.85f)));
}

int Bonus_of(int base, int d, int s) {
  const float factor = static_cast<float>(d) * 0.2f + 0.8f;
  return static_cast<int>(static_cast<float>(base) * factor + static_cast<float>(50000 * s));
}

// The card row that stage row s takes: character 1 meets other cards on stages 3, 6 and 7.
int Card_source(int s, int character) {
  if (character != 1) return s;
  if (s == 3) return 0;
  if (s == 6) return 8;
  if (s == 7) return 9;
  return s;
}

}  // namespace

void Boss_main::Set_phase_tables() {
  const float m = Hp_factor(difficulty);
  const Row* hp = character == 1 ? kHp_1 : kHp_0;
  for (int s = 0; s < kRows; ++s) {
    for (int k = 0; k < 3; ++k) {
      appear_frame[s][k] = kAppear[s][k];
      leave_phase[s][k] = kLeave[s][k];
    }
    cards_in_stage[s] = kCards_in_stage[s];
    for (int p = 0; p < kPhases; ++p) {
      int base = hp[s][p];
      if (s == 7 && p == 6 && character == 2) base = kHp_2_extra_phase_6;
      phase_hp[s][p] = Hp_of(base, m);
      phase_time[s][p] = 3600;
      phase_bonus[s][p] = Bonus_of(kBonus[s][p], difficulty, s);
      phase_card[s][p] = kCard[Card_source(s, character)][p];
    }
  }
  // The extra boss comes earlier for characters 1 and 2.
  if (character == 1 || character == 2) {
    appear_frame[7][0] = 4400;
    appear_frame[7][1] = 6200;
  }
  phase_time[6][10] = 5940;
  phase_time[7][18] = 1800;
  phase_time[7][19] = 3300;
  Read_spell_names();
}
