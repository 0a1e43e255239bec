#pragma once
// The enemies' bullets: 1000 slots, and the spawn the shot patterns use.
#include "stage/p_bullet.h"

class E_Bullet : public P_Bullet {
 public:
  explicit E_Bullet(const Play_rect* area, int n = 1000) : P_Bullet(n, area) {}

  void Delete(int i) override;
  // A bullet at (x, y) re-armed with the kind, the colour and the firing enemy; additive unless the
  // colour is 7. work, angle2 and the other kept fields hold the slot's previous values.
  int Set(float x, float y, Bullet_kind kind, int colour, int owner);
};
