/*
 * Thin wrappers that send the flash to the effect pool and the sound to the sound control.
 */
#include "stage/shot_cues.h"

#include "stage/effect_main.h"

void Shot_flash(float x, float y, int colour, double p3) {
  Effect_main::Get_instance().Enter(Effect_kind::Shot_flash, x, y, 1.0, static_cast<double>(colour), p3);
}

void Request_se(Se_id id) { Sound_control::Get_instance().Play_se(id, 255); }
