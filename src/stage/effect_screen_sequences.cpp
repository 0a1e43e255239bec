// Stand-ins for the boss-defeat sequence, the explosion emitters, the spell-card cut-in and the
// bomb screen effects until they land. Each keeps only the life cycle its callers see: requests are
// accepted, nothing is drawn, and every state ends so that no pool grows without bound.
#include "stage/effect_main.h"

void Effect_main::Enter_spell_cutin(int kind, int colour, int portrait) {}

void Effect_main::Calc_spell_cutin(int index) { Free_effect(index); }

void Effect_main::Update_defeat() { defeat->active = 0; }

void Effect_main::Update_emitters() {
  for (int i = 0; i <= emitter_top; ++i)
    if (emitters[i]->live) Free_emitter(i);
}

void Effect_main::Draw_special(int kind) {
  if (paused == 1 || special->active == 0 || special->kind != kind) return;
  if (special->frame >= (kind == Effect_kind::Bomb_2 ? 300 : 350)) {
    special->active = 0;
    special->frame = 0;
  }
  special->frame += 1;
}
