// The spell-card names of the stage, one file per card: banner k shows file k. A missing or empty
// file leaves an empty name, silently. Names are text from data files: they are measured (and
// drawn) as plain text, never as a format.
#include <cstring>
#include <string>

#include "bosses/boss_main.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"

namespace {

std::string Spell_name_path(int stage, int character, int n, int difficulty) {
  const std::string dir = "text_dat/spell_name/spell_";
  const std::string s = std::to_string(stage), c = std::to_string(character), k = std::to_string(n),
                    d = std::to_string(difficulty);
  if (stage == 3) return dir + s + "_" + c + "_" + k + "_" + d + ".txt";
  if (stage == 7) return dir + s + "_" + k + "_0.txt";
  return dir + s + "_" + k + "_" + d + ".txt";
}

}  // namespace

void Boss_main::Read_spell_names() {
  if (stage < 0 || stage >= kRows) return;
  // Read at once, whatever the loading mode the caller runs in; the mode is restored after.
  const int async = AsyncLoadingOn();
  SetAsyncLoading(0);
  const int last = cards_in_stage[stage] < 29 ? cards_in_stage[stage] : 29;
  for (int n = 0; n <= last; ++n) {
    Spell_name& banner = spell_name[n];
    const int file = FileOpenForRead(Spell_name_path(stage, character, n, difficulty), 0);
    if (file != 0) {
      FileReadLine(banner.name, 128, file);
      ReleaseKitHandle(file);
    }
    if (banner.name[0] == L'\uFEFF') std::memmove(banner.name, banner.name + 1, 127 * sizeof(wchar_t));
    banner.width = MeasureText(banner.name);
  }
  SetAsyncLoading(async);
}
