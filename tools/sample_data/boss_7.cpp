// The extra boss's sprite sheet: crimson hair, a near-black violet dress with cyan trim, so that she
// is told apart from the other bosses at a glance. Her mid-boss is drawn from the stage-6 sheet.
#include "boss_sheet.h"

namespace {

bool Write_boss_7(const std::string& root) {
  const sample_data::Boss_colours colours{{210, 50, 90}, {35, 25, 50}, {80, 220, 230}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss7_dot.png", 65, 95, colours);
}

const bool registered = sample_data::RegisterStep("boss 7", Write_boss_7);

}  // namespace
