#pragma once
// A hit circle: a copy of a position at the time of the request and a radius. The pools hand it out
// by value, so nothing dangles when the pool is asked again.
#include "stage/play_rect.h"
#include "stage/vec2.h"

struct Hit_circle {
  Vec2 centre;
  float radius = 0.0f;
};

// Two circles touch when the sum of the radii is at least the distance of the centres. The
// distance is the float square root of the float sum of the squared differences: replays depend on
// the exact rounding at the edge.
bool Hit_circles(const Hit_circle& a, const Hit_circle& b);

// A circle against an axis-aligned box (x1, y1, x2, y2 in the circle's coordinates), all in float.
bool Hit_box_circle(const Play_rect& box, const Hit_circle& circle);
