/*
 * Holds each character's constants and the shot damage tables by power band.
 */
#include "stage/player_constants.h"

// Character 0 moves 3.5 px, starts with 4 bombs and grazes within 2.5 + 16.5 = 19.0 px; only
// character 2 has a bomb ship sheet.
const Player_constants kPlayer_constants[kPlayer_chars] = {
    {3.5f, 4, 2.5f, 16.5f, 80.0f,
     {"dat/img/char/jiki_00.png", 24, 8, 3, 32, 54},
     {nullptr, 0, 0, 0, 0, 0},
     {"dat/img/etc/jiki_option_00.png", 8, 8, 1, 20, 20}},
    {5.0f, 2, 3.0f, 17.0f, 80.0f,
     {"dat/img/char/jiki_01.png", 24, 8, 3, 35, 52},
     {nullptr, 0, 0, 0, 0, 0},
     {"dat/img/etc/jiki_option_01.png", 8, 8, 1, 20, 35}},
    {4.0f, 5, 3.0f, 17.0f, 80.0f,
     {"dat/img/char/jiki_03.png", 24, 8, 3, 30, 50},
     {"dat/img/char/jiki_03_bom.png", 24, 8, 3, 30, 50},
     {"dat/img/etc/jiki_option_03.png", 24, 8, 3, 30, 50}},
};

// Each array is indexed by Power_band: power 250 reads entry 2, which is 31 for kShot_0's pairs.
const Shot_damage kShot_0 = {{37, 33, 31, 33, 25, 22}, {21, 21, 23, 21, 23, 25}};
const Shot_damage kShot_0_slow = {{42, 38, 36, 38, 30, 27}, {26, 26, 28, 26, 28, 30}};
const Shot_damage kShot_1 = {{250, 140, 110, 100, 80, 70}, {0, 65, 50, 0, 90, 63}};
const Shot_damage kShot_1_slow = {{240, 130, 100, 100, 70, 60}, {0, 55, 40, 0, 80, 53}};
// The integer parts of 2000, 950, 560, 560, 580, 600 x 1.5 x 0.5 / 130 and of
// 2500, 1500, 890, 590, 470, 500 x 8 / 130.
const int kCharge_damage[6] = {11, 5, 3, 3, 3, 3};
const int kOption_2_damage[6] = {153, 92, 54, 36, 28, 30};
