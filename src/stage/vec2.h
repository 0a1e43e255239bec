#pragma once
// A position or velocity on the play field, in single precision like every per-frame step.
struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};
