/*
 * Enemy shots reuse the player-shot pool: Set claims a free index, arms that slot and returns the
 * index to the caller.
 */
#include "stage/e_bullet.h"

void E_Bullet::Delete(int i) { P_Bullet::Delete(i); }

int E_Bullet::Set(float x, float y, Bullet_kind kind, int colour, int owner) {
  const int i = Get_free();
  Bullet_slot& slot = Get(i);
  slot.Arm_kind(kind);
  slot.bullet.pos = {x, y};
  slot.bullet.color = colour;
  slot.bullet.owner = owner;
  slot.bullet.blend = colour == 7 ? 0.0f : 1.0f;
  return i;
}
