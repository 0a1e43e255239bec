/*
 * Names the format fuzz entries in one table, built on first use, and finds an entry by exact name
 * match.
 */
#include <cstring>

#include "fuzz_entries.h"

const std::vector<Fuzz_target>& Fuzz_targets() {
  static const std::vector<Fuzz_target> targets = {
      {"save", Fuzz_save_file}, {"options", Fuzz_launch_options}, {"replay", Fuzz_replay},
      {"move", Fuzz_move_file}, {"text", Fuzz_texts},            {"png", Fuzz_png},
      {"bmp", Fuzz_bmp},        {"wav", Fuzz_wav},               {"ogg", Fuzz_ogg},
      {"model", Fuzz_model},
  };
  return targets;
}

Fuzz_entry Find_fuzz_entry(const char* name) {
  for (const Fuzz_target& target : Fuzz_targets())
    if (std::strcmp(target.name, name) == 0) return target.entry;
  // Null for a name no target has, so a caller must check before calling.
  return nullptr;
}
