#pragma once
// The game's own values for the circle: not the exact ones, and replays depend on these digits.
inline constexpr double kPi = 3.141592653589;
inline constexpr double kHalf_pi = 1.5707963267945;
inline constexpr double kTwo_pi = 6.283185307178;
