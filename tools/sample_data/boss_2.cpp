// The stage-2 boss's sprite sheet: 4 x 3 cells of 49 x 90, in blues and violet so that she is told
// apart from the other bosses on screen.
#include <string>

#include "sample_data/boss_sheet.h"

namespace {

bool Write_boss_2(const std::string& root) {
  const sample_data::Boss_colours colours{{70, 110, 220}, {120, 60, 170}, {235, 235, 120}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss2_dot.png", 49, 90, colours);
}

const bool registered = sample_data::RegisterStep("boss 2", Write_boss_2);

}  // namespace
