#pragma once
// The turning emblem of stage 6 and the extra stage: a ring picture drawn twice, turning both ways
// with pulsing opacities, and a centre shape over it; black on the ring's colours, or (the silhouette)
// the rings black and the centre white.
#include <cmath>

#include "backgrounds/back_draw.h"

namespace back_emblem {

// clock drives the pulses and the turn; the pictures turn by clock * pi / turn_div.
inline void Emblem(const back_draw::Field& f, int ring, int centre, float ring_x, float centre_x, float y, double scale,
                   double clock, double turn_div, bool silhouette) {
  using namespace back_draw;
  if (silhouette) Tint(0, 0, 0);
  Alpha(Trunc(50 * std::sin(clock * kPi / 220) + 150));
  ImgField(f, ring, ring_x, y, scale, clock * kPi / turn_div);
  Alpha(Trunc(50 * std::sin(clock * kPi / 310) + 150));
  ImgField(f, ring, ring_x, y, scale, -clock * kPi / turn_div);
  if (silhouette)
    Tint(255, 255, 255);
  else
    Tint(0, 0, 0);
  Alpha(255);
  ImgField(f, centre, centre_x, y, scale, -clock * kPi / turn_div);
  Tint(255, 255, 255);
  Opaque();
}

}  // namespace back_emblem
