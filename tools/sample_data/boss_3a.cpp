// The sprite sheet of the stage-3 boss met by characters 0 and 2: 4 x 3 cells of 58 x 92, in
// colours of her own (green hair, a crimson dress with a gold trim).
#include <string>

#include "sample_data/boss_sheet.h"

namespace {

bool Write_boss_3a(const std::string& root) {
  const sample_data::Boss_colours colours{{60, 170, 90}, {170, 30, 50}, {230, 190, 60}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss3a_dot.png", 58, 92, colours);
}

const bool registered = sample_data::RegisterStep("boss 3a", Write_boss_3a);

}  // namespace
