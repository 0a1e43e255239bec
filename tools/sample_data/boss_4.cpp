// The stage-4 boss's sprite sheet: dark violet hair, a teal dress with orange trim, so that she is
// told apart from the other bosses at a glance.
#include "boss_sheet.h"

namespace {

bool Write_boss_4(const std::string& root) {
  const sample_data::Boss_colours colours{{90, 40, 140}, {40, 120, 110}, {240, 150, 40}};
  return sample_data::Write_boss_sheet(root + "/dat/img/char/boss4_dot.png", 61, 91, colours);
}

const bool registered = sample_data::RegisterStep("boss 4", Write_boss_4);

}  // namespace
