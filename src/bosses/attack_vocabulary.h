#pragma once
// What every boss pattern is written with, beside Boss_main's own Set_at_boss, Aim_boss,
// Aim_bullet and Flash_at: the shot cues, the turn by slot parity and the walk over live bullets.
#include "shell/circle.h"
#include "stage/p_bullet.h"
#include "stage/shot_cues.h"

// A quarter turn one way for a bullet in an even slot, the other way in an odd one.
inline double Slot_parity_turn(int slot) { return slot % 2 == 0 ? kHalf_pi : -kHalf_pi; }

// Calls f(i) for every live bullet of the pool, by slot from 0. The bound is read again at every
// step, so a bullet spawned into a later slot is met in this same walk (at age 0) and one spawned
// into an earlier slot only in the next. f must fetch its bullet by index after any spawn or free.
template <typename F>
void Each_live_bullet(P_Bullet& pool, F&& f) {
  for (int i = 0; i <= pool.high_water; ++i)
    if (pool.Bullet(i).state > 0) f(i);
}

// Frees a bullet with no effect and without lowering the high-water index: the walk under way keeps
// its bound.
inline void Free_in_place(P_Bullet& pool, int i) { pool.Bullet(i).state = 0; }
