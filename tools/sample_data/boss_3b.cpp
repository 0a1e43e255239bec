// The sprite sheet of the stage-3 boss that character 1 meets: 4 x 3 cells of 46 x 87, in colours
// of its own (silver hair, a night-blue dress with crimson trim) so that it is never taken for the
// other stage-3 boss or the stage-4 boss.
#include "boss_sheet.h"

namespace {

bool Write_boss_3b(const std::string& root) {
  const sample_data::Boss_colours colours{{225, 228, 240}, {40, 52, 120}, {190, 30, 60}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss3b_dot.png", 46, 87, colours);
}

const bool registered = sample_data::RegisterStep("boss 3b", Write_boss_3b);

}  // namespace
