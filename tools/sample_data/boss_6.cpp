// The stage-6 boss's sprite sheet: silver hair, a deep blue dress with gold trim, so that she is
// told apart from the other bosses at a glance. The extra stage's mid-boss is drawn from it too.
#include "boss_sheet.h"

namespace {

bool Write_boss_6(const std::string& root) {
  const sample_data::Boss_colours colours{{205, 210, 225}, {30, 45, 130}, {230, 190, 60}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss6_dot.png", 60, 90, colours);
}

const bool registered = sample_data::RegisterStep("boss 6", Write_boss_6);

}  // namespace
