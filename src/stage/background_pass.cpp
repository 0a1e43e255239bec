#include "stage/background_pass.h"

#include "backgrounds/stage_back.h"
#include "platform/drawing.h"
#include "stage/effect_main.h"

void Draw_background_pass(Stage_back& background, const Effect_main& effects) {
  // Every background leaves a clip that holds the field, so the skip takes its draws. A pass that
  // captures what it has drawn needs all of it in the target, so it is rasterised in full.
  const bool skip = effects.Special_covers_target() && !background.Reads_target();
  if (skip) {
    const Stage_back::Clip field = background.Field_clip();
    SetRasterisingSkipped(true, field.x1, field.y1, field.x2, field.y2);
  }
  background.Draw();
  if (skip) SetRasterisingSkipped(false);
}
