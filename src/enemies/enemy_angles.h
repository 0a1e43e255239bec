#pragma once
// The game's angle constants: fractions of its own PI = 3.141592653589, written out as the game
// has them (a mirror's 19PI/20 is not PI - PI/20 to the last bit), and the float sine and cosine
// that scale a speed or an offset. Never M_PI or std::numbers::pi: replays depend on these bits.
#include <cmath>

namespace enemy_angle {
constexpr double k_pi = 3.141592653589;
constexpr double k_pi_2 = 1.5707963267945;
constexpr double k_pi_4 = 0.78539816339725;
constexpr double k_3pi_4 = 2.3561944901917498;
constexpr double k_pi_8 = 0.392699081698625;
constexpr double k_7pi_8 = 2.748893571890375;
constexpr double k_pi_10 = 0.3141592653589;
constexpr double k_pi_20 = 0.15707963267945;
constexpr double k_19pi_20 = 2.9845130209095503;
constexpr double k_pi_40 = 0.078539816339725;
constexpr double k_pi_50 = 0.06283185307178;
constexpr double k_pi_55 = 0.05711986642889091;
constexpr double k_pi_60 = 0.052359877559816664;
constexpr double k_pi_75 = 0.04188790204785333;
constexpr double k_pi_100 = 0.03141592653589;
constexpr double k_pi_200 = 0.015707963267945;
constexpr double k_2pi = 6.283185307178;
constexpr double k_4pi = 12.566370614356;
constexpr double k_3pi_2 = 4.7123889803834995;
constexpr double k_2pi_3 = 2.094395102392667;
constexpr double k_2pi_5 = 1.2566370614356;
constexpr double k_pi_5 = 0.6283185307178;  // also 2PI/10
constexpr double k_pi_13 = 0.241660973353;
constexpr double k_2pi_13 = 0.483321946706;
constexpr double k_pi_15 = 0.20943951023926666;
constexpr double k_2pi_15 = 0.4188790204785333;
constexpr double k_pi_30 = 0.10471975511963333;
constexpr double k_2pi_31 = 0.20268339700574192;
constexpr double k_2pi_50 = 0.12566370614356;
}  // namespace enemy_angle

// Sine and cosine in double, rounded to float before they scale a float.
inline float fsin(double a) { return static_cast<float>(std::sin(a)); }
inline float fcos(double a) { return static_cast<float>(std::cos(a)); }
