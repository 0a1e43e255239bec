#pragma once
// Soft round pictures shared by the sample spell-card and stage backgrounds: shapes whose alpha is a
// function of angle and distance (swirls, rays), and glows with or without a ring.
#include <cmath>

#include "sample_data/sample_data.h"

namespace sample_data::soft_shapes {

constexpr double kPi = 3.14159265358979;

// A round picture whose alpha is a function of the angle and of the distance from the centre (0 to 1).
template <typename F>
sample_data::Picture Radial(int size, int r, int g, int b, F alpha) {
  sample_data::Picture p(size, size);
  const double c = size / 2.0;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const double dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy) / c;
      if (d <= 1) p.Set(x, y, sample_data::Rgba(r, g, b, int(255 * alpha(std::atan2(dy, dx), d))));
    }
  return p;
}

inline sample_data::Picture Spiral(int size, int r, int g, int b) {
  return Radial(size, r, g, b, [size](double angle, double d) {
    const double arm = std::fmod(angle + d * size / 24 + 4 * kPi, 2 * kPi / 3);
    return (1 - d) * (arm < 0.7 ? 1.0 : 0.25);
  });
}

inline sample_data::Picture Rays(int size, int r, int g, int b) {
  return Radial(size, r, g, b, [](double angle, double d) { return (0.5 + 0.5 * std::cos(12 * angle)) * (1 - d); });
}

inline sample_data::Picture Glow(int size, int r, int g, int b, bool ring) {
  sample_data::Picture p(size, size);
  for (int k = 8; k >= 1; --k)
    p.FillCircle(size / 2.0f, size / 2.0f, size / 2.0f * k / 8, sample_data::Rgba(r, g, b, 255 - k * 28));
  if (ring) p.RingCircle(size / 2.0f, size / 2.0f, size / 2.0f - 6, 4, sample_data::Rgba(255, 255, 255, 200));
  return p;
}

}  // namespace sample_data::soft_shapes
