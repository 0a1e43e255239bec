#pragma once
// Angle constants of the shot patterns, written as the game writes them (from PI = 3.141592653589).
constexpr double kShot_half_pi = 1.5707963267945;
constexpr double kShot_two_pi = 6.283185307178;
