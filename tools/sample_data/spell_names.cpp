// Sample spell-card names, text_dat/spell_name/: one file per card a stage run reads, for
// n = 0 up to and including the stage's card count (the run reads one file more than it has cards).
// Stages 1, 2, 4, 5 and 6 by card and difficulty, stage 3 by character as well, the extra stage by
// card alone. Stage 1's first name carries a "%", which the game shows as it stands.
#include <string>

#include "sample_data/sample_data.h"

namespace {

constexpr int kCards_in_stage[8] = {0, 3, 5, 6, 6, 6, 6, 13};

std::wstring Name(int stage, int n) {
  std::wstring name = L"試符「第" + std::to_wstring(stage) + L"面の札 " + std::to_wstring(n) + L"」";
  if (stage == 1 && n == 0) name += L" 100%";
  return name;
}

bool Write_spell_names(const std::string& root) {
  const std::string dir = root + "/text_dat/spell_name/spell_";
  bool ok = true;
  for (int stage = 1; stage <= 7; ++stage)
    for (int n = 0; n <= kCards_in_stage[stage]; ++n) {
      const std::string s = std::to_string(stage) + "_", k = std::to_string(n);
      if (stage == 7) {
        ok &= sample_data::WriteUtf16Lines(dir + s + k + "_0.txt", {Name(stage, n)});
        continue;
      }
      for (int d = 0; d <= 3; ++d) {
        const std::string tail = "_" + std::to_string(d) + ".txt";
        if (stage != 3) {
          ok &= sample_data::WriteUtf16Lines(dir + s + k + tail, {Name(stage, n)});
          continue;
        }
        for (int c = 0; c <= 2; ++c)
          ok &= sample_data::WriteUtf16Lines(dir + s + std::to_string(c) + "_" + k + tail, {Name(stage, n)});
      }
    }
  return ok;
}

const bool registered = sample_data::RegisterStep("spell_names", Write_spell_names);

}  // namespace
