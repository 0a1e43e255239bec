#pragma once
// The two cues every shooter gives with a volley: the muzzle flash at a new bullet and the shot
// sound. Enemies and bosses fire through these, so both sound and look the same.
#include "shell/sound_control.h"

// A muzzle flash of the bullet colour at (x, y); p3 is the flash request's last value.
void Shot_flash(float x, float y, int colour, double p3 = 0.0);
// A sound effect requested at full request volume for the end of this pass.
void Request_se(Se_id id);
