/*
 * Named double constants for fractions of pi, each worked out at compile time by one helper from
 * the kPi in shell/circle.h and declared inline constexpr, so every file that includes this header
 * shares one definition of each.
 */
#pragma once
// The fractions of pi the boss patterns name. Each is one double constant, the game's pi times the
// numerator, then divided, so every pattern turns by exactly the same amount for the same fraction.
#include "shell/circle.h"

// Multiplies first and divides second, left to right in double. Pi_of(3, 4) rounds kPi * 3, then
// divides by 4, so it need not equal 3 * kPi_4. With a of 1, 2 or 4 the multiply is exact, and the
// result equals a times the 1/b constant.
constexpr double Pi_of(int a, int b) { return kPi * a / b; }

// Each kPi_b is Pi_of(1, b), so it is kPi / b with a single rounding.
inline constexpr double kPi_3 = Pi_of(1, 3);
inline constexpr double kPi_4 = Pi_of(1, 4);
inline constexpr double kPi_5 = Pi_of(1, 5);
inline constexpr double kPi_6 = Pi_of(1, 6);
inline constexpr double kPi_7 = Pi_of(1, 7);
inline constexpr double kPi_8 = Pi_of(1, 8);
inline constexpr double kPi_9 = Pi_of(1, 9);
inline constexpr double kPi_10 = Pi_of(1, 10);
inline constexpr double kPi_12 = Pi_of(1, 12);
inline constexpr double kPi_13 = Pi_of(1, 13);
inline constexpr double kPi_15 = Pi_of(1, 15);
inline constexpr double kPi_16 = Pi_of(1, 16);
inline constexpr double kPi_18 = Pi_of(1, 18);
inline constexpr double kPi_20 = Pi_of(1, 20);
inline constexpr double kPi_25 = Pi_of(1, 25);
inline constexpr double kPi_30 = Pi_of(1, 30);
inline constexpr double kPi_36 = Pi_of(1, 36);
inline constexpr double kPi_40 = Pi_of(1, 40);
inline constexpr double kPi_50 = Pi_of(1, 50);
inline constexpr double kPi_60 = Pi_of(1, 60);
inline constexpr double kPi_75 = Pi_of(1, 75);
inline constexpr double kPi_80 = Pi_of(1, 80);
inline constexpr double kPi_100 = Pi_of(1, 100);
inline constexpr double kPi_120 = Pi_of(1, 120);
inline constexpr double kPi_125 = Pi_of(1, 125);
inline constexpr double kPi_150 = Pi_of(1, 150);
inline constexpr double kPi_160 = Pi_of(1, 160);
inline constexpr double kPi_200 = Pi_of(1, 200);
inline constexpr double kPi_225 = Pi_of(1, 225);
inline constexpr double kPi_240 = Pi_of(1, 240);
inline constexpr double kPi_250 = Pi_of(1, 250);
inline constexpr double kPi_275 = Pi_of(1, 275);
inline constexpr double kPi_300 = Pi_of(1, 300);
inline constexpr double kPi_400 = Pi_of(1, 400);
inline constexpr double kPi_500 = Pi_of(1, 500);
inline constexpr double kPi_600 = Pi_of(1, 600);
inline constexpr double kPi_700 = Pi_of(1, 700);
inline constexpr double kPi_750 = Pi_of(1, 750);
inline constexpr double kPi_1000 = Pi_of(1, 1000);

// Each kN_pi_b is Pi_of(N, b). For example, kTwo_pi_3 is a third of a full turn, and kTwo_pi_75 is
// twice kPi_75 exactly.
inline constexpr double kTwo_pi_3 = Pi_of(2, 3);
inline constexpr double kTwo_pi_5 = Pi_of(2, 5);
inline constexpr double kTwo_pi_7 = Pi_of(2, 7);
inline constexpr double kTwo_pi_75 = Pi_of(2, 75);
inline constexpr double kThree_pi_4 = Pi_of(3, 4);
inline constexpr double kFour_pi_5 = Pi_of(4, 5);
