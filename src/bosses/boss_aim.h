#pragma once
// The boss patterns' helpers of movement, hit tests and random offsets that take no manager.
#include "bosses/boss_obj.h"

// Up to 1000 tries, one draw each: a point at `distance` from the body in a random direction; the
// first inside the rectangle starts a move there in n steps (0). None found: -1, the body stays.
int Move_random(float x_min, float y_min, float x_max, float y_max, float distance, int n, Boss_obj* body);

// Whether a bullet now at (bx, by) of radius r1, which moved `speed` along `heading` this frame,
// touched the circle of radius r2 at (px, py) anywhere on that step: 1 or 0.
int Sweep_hit(double bx, double by, double px, double py, double r1, double r2, double speed, double heading);

// A value in [-x, x] from one draw of RandomUpTo(10000): the product in single precision.
float Rand_range_f(float x);
// The same for a given draw r.
float Rand_range_f_of(int r, float x);

// x + RandomUpTo(10000) * (y - x) / 10000 in double: a value in [x, y] from one draw.
double Rand_between(double x, double y);
// The same for a given draw r.
double Rand_between_of(int r, double x, double y);
