#pragma once
// Whether a run shows the extra stage's shattered field. The long form of its background (character
// 0's) captures the field it has drawn into pieces on the pass at clock Back_3d::kShatter_frame and
// flies them apart on the passes after it, until it lets them go on the pass at clock 7999. The other
// characters' short form never captures, and only a run that lives to that clock gets there.
#include "backgrounds/back_3d.h"
#include "backgrounds/stage_back.h"
#include "stage/stg_main.h"

// Asked after a pass (a pass updates, then draws): true when that pass's draw captured the pieces
// or flew them, from the capture through clock 7998. The pieces are what the capture left, so a run
// whose draw never reached the background at the capture clock has none to show.
inline bool Shattered_field_drawn(const STG_main& run) {
  const Back_3d* back = run.background ? run.background->back : nullptr;
  return back && back->stage == 7 && back->stage_frame >= Back_3d::kShatter_frame && !back->pieces.empty();
}
