// The save file, the launch options and the replays: plain little-endian files the game reads by
// path from its own folders.
#include <cstdio>
#include <cstring>

#include "fuzz_entries.h"
#include "fuzz_kit.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"

int Fuzz_save_file(const uint8_t* data, size_t size) {
  // Every byte of a save has a field: a whole file decodes and encodes back byte for byte.
  if (size == kSave_image_size) {
    Save_image image;
    Save_image_from_bytes(data, image);
    uint8_t back[kSave_image_size];
    Save_image_to_bytes(image, back);
    if (std::memcmp(back, data, size) != 0) __builtin_trap();
  }
  Put_fuzz_file(SAVE_dat::kSave_path, data, size);
  SAVE_dat& save = SAVE_dat::Get_instance();
  save.Init();
  if (!save.Load()) return 0;
  if (size > kSave_image_size) __builtin_trap();  // a longer file is refused
  const Save_image& image = save.data;
  if (image.bgm_volume < 0 || image.bgm_volume > 255 || image.se_volume < 0 || image.se_volume > 255)
    __builtin_trap();
  for (int k = 0; k <= 8; ++k) {
    const int button = Key_button(image.key_config, k);
    if (button < 0 || button >= 16) __builtin_trap();
  }
  save.Sort_score();
  for (const auto& table : image.score)
    for (int k = 1; k < 10; ++k)
      if (table[k].score > table[k - 1].score) __builtin_trap();
  return 0;
}

int Fuzz_launch_options(const uint8_t* data, size_t size) {
  SAVE_dat& save = SAVE_dat::Get_instance();
  // The file under its own name, then the older file that moves to that name.
  for (const char* path : {SAVE_dat::kConfig_path, SAVE_dat::kOld_config_path}) {
    std::remove(SAVE_dat::kConfig_path);
    std::remove(SAVE_dat::kOld_config_path);
    Put_fuzz_file(path, data, size);
    save.Init();
    if (!save.Load_config()) continue;
    const Screen_config& config = save.config;
    if (config.window_mode < 0 || config.window_mode > 2 || config.colour_mode < 0 || config.colour_mode > 1)
      __builtin_trap();
  }
  std::remove(SAVE_dat::kConfig_path);
  return 0;
}

int Fuzz_replay(const uint8_t* data, size_t size) {
  Replay_main& replay = Replay_main::Get_instance();
  Put_fuzz_file(Replay_main::Slot_path(1), data, size);
  Put_fuzz_file(Replay_main::Demo_path(0), data, size);
  // The replay room's slot list reads the header alone.
  if (replay.Read_list_header(1) == Replay_slot_state::Valid && !Is_valid_replay_header(replay.list_header))
    __builtin_trap();
  // A slot and a demonstration: the same format, read by the same steps.
  for (const bool demo : {false, true}) {
    replay.record.clear();
    if (!(demo ? replay.Load_demo(0) : replay.Load(1))) continue;
    if (!Is_valid_replay_header(replay.header)) __builtin_trap();
    if (kReplay_header_size + 4 + replay.record.size() * kReplay_record_size != size) __builtin_trap();
    // Playback asks each record for every key at its frame (only 1 counts as held).
    int held = 0;
    for (replay.index = 0; static_cast<size_t>(replay.index) < replay.record.size(); ++replay.index)
      for (int key = 0; key < 16; ++key)
        held += replay.Get_key(replay.record[static_cast<size_t>(replay.index)].frame, key) == 1;
    if (held > 16 * static_cast<int>(replay.record.size())) __builtin_trap();
  }
  replay.record.clear();
  replay.index = 0;
  return 0;
}
