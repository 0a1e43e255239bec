// The stage-5 boss's sprite sheet: pink hair, an orange dress with dark brown trim, so that she is told
// apart from the other bosses at a glance. Stage 6's mid-boss is drawn from this sheet too.
#include "boss_sheet.h"

namespace {

bool Write_boss_5(const std::string& root) {
  const sample_data::Boss_colours colours{{240, 130, 170}, {220, 120, 30}, {70, 40, 20}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss5_dot.png", 55, 87, colours);
}

const bool registered = sample_data::RegisterStep("boss 5", Write_boss_5);

}  // namespace
