#include "stage/background_pass.h"

#include <optional>

#include "backgrounds/stage_back.h"
#include "platform/drawing.h"
#include "stage/effect_main.h"

namespace {

// Skips rasterising within the field while it lives, so that the skip ends on every way out of
// the background's draw and never reaches what is drawn after it.
class Field_skip {
 public:
  explicit Field_skip(const Stage_back::Clip& field) {
    SetRasterisingSkipped(true, field.x1, field.y1, field.x2, field.y2);
  }
  ~Field_skip() { SetRasterisingSkipped(false); }
  Field_skip(const Field_skip&) = delete;
  Field_skip& operator=(const Field_skip&) = delete;
};

}  // namespace

void Draw_background_pass(Stage_back& background, const Effect_main& effects) {
  // Every background leaves a clip that holds the field, so the skip takes its draws. A pass that
  // captures what it has drawn needs all of it in the target, so it is rasterised in full.
  std::optional<Field_skip> skip;
  if (effects.Special_covers_target() && !background.Reads_target()) skip.emplace(background.Field_clip());
  background.Draw();
}
