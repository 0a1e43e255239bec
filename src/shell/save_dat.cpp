#include "shell/save_dat.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/window.h"
#include "shell/disk_file.h"

namespace {
// The scramble byte is fixed for good: every build must read the files of every other build.
constexpr uint32_t kScramble = 0x0000005Au;

int32_t Read32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

void Write32(uint8_t* p, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The NANASHI of the empty ranking, in glyph indices (character code - 32).
constexpr int32_t kNanashi[8] = {46, 33, 46, 33, 51, 40, 41, 0};
}  // namespace

void Scramble_head(uint8_t* bytes, size_t length, uint8_t key) {
  for (size_t i = 0; i < 4 && i < length; ++i) bytes[i] ^= key;
}

// The launch options come from another program: values the game cannot use count as missing.
void Check_screen_config(Screen_config& config) {
  if (config.window_mode < 0 || config.window_mode > 2) config.window_mode = 2;
  if (config.colour_mode < 0 || config.colour_mode > 1) config.colour_mode = 0;
}

SAVE_dat::SAVE_dat() : scramble(kScramble) {
  clear_screen = true;
  Init();
  Load();
  Load_config();
  Sort_score();
}

void SAVE_dat::Init() {
  data = Save_image{};
  for (auto& table : data.score) {
    for (int k = 0; k < 10; ++k) {
      std::copy(std::begin(kNanashi), std::end(kNanashi), table[k].name);
      table[k].score = k * 100000;
      table[k].stage = 1;
    }
  }
  data.bgm_volume = 255;
  data.se_volume = 255;
  for (auto& by_char : data.stage_open)
    for (auto& by_diff : by_char) by_diff[0] = 1;
  std::fill_n(&data.practice_best[0][0][0], 3 * 7 * 10, 100000);
  std::copy(std::begin(kDefault_key_config), std::end(kDefault_key_config), data.key_config);
  config = Screen_config{};
}

bool SAVE_dat::Load() {
  Make_folder(kSave_dir);
  Disk_reader file("SAVE_dat->Load", kSave_path);
  if (!file.is_open()) return false;
  // No save the game writes is longer than the image: a longer file is not taken at all.
  if (file.size() > kSave_image_size) {
    file.Refuse(L"longer than a save");
    return false;
  }
  // A short file overlays only its own length on what the image held.
  uint8_t bytes[kSave_image_size];
  Save_image_to_bytes(data, bytes);
  Scramble_head(bytes, kSave_image_size, static_cast<uint8_t>(scramble));
  // A read that fails part way leaves the image as it was.
  if (!file.Read(bytes, static_cast<size_t>(file.size()))) return false;
  Scramble_head(bytes, kSave_image_size, static_cast<uint8_t>(scramble));
  Save_image_from_bytes(bytes, data);
  // The volumes go straight to the sound device.
  data.bgm_volume = std::clamp(data.bgm_volume, 0, 255);
  data.se_volume = std::clamp(data.se_volume, 0, 255);
  return true;
}

bool SAVE_dat::Load_config() {
  Make_folder(kSave_dir);
  const uint8_t key = static_cast<uint8_t>(scramble);
  uint8_t bytes[kScreen_config_size];
  Write32(bytes, config.window_mode);
  Write32(bytes + 4, config.colour_mode);
  Write32(bytes + 8, config.fullscreen_mode);
  Scramble_head(bytes, sizeof(bytes), key);

  // The launcher's file may be longer than the game reads: only its first bytes count.
  {
    Disk_reader file("SAVE_dat->Load_config", kConfig_path);
    if (file.refused()) return false;
    if (file.is_open()) {
      if (!file.Read(bytes, static_cast<size_t>(std::min<uint64_t>(file.size(), sizeof(bytes))))) return false;
      Scramble_head(bytes, sizeof(bytes), key);
      config.window_mode = Read32(bytes);
      config.colour_mode = Read32(bytes + 4);
      config.fullscreen_mode = Read32(bytes + 8);
      Check_screen_config(config);
      return true;
    }
  }
  Disk_reader file("SAVE_dat->Load_config", kOld_config_path);
  if (!file.is_open()) return false;
  std::memcpy(old_config, bytes, sizeof(old_config));
  if (!file.Read(old_config, static_cast<size_t>(std::min<uint64_t>(file.size(), sizeof(old_config))))) return false;
  Scramble_head(old_config, sizeof(old_config), key);
  config.window_mode = Read32(old_config);
  config.colour_mode = Read32(old_config + 4);
  Check_screen_config(config);
  // The older file moves to the new name as it is; later starts read it there.
  std::rename(kOld_config_path, kConfig_path);
  return true;
}

void Sort_score_table(Score_entry (&table)[10]) {
  for (int p = 0; p < 9; ++p) {
    for (int j = p + 1; j < 10; ++j) {
      if (table[j].score > table[p].score) std::swap(table[j], table[p]);
    }
  }
}

void SAVE_dat::Sort_score() {
  for (auto& table : data.score) Sort_score_table(table);
}

void SAVE_dat::Insert_ranking(int character, int difficulty, const Score_entry& entry) {
  if (character < 0 || character > 2 || difficulty < 0 || difficulty > 6) return;
  data.score[character * 7 + difficulty][9] = entry;
  Sort_score();
}

int SAVE_dat::Swap_key(int slot, int button) {
  if (slot < 0 || slot > 8) return slot;
  // Swap the buttons the keys are really played with, so the stored configuration and the rebuilt
  // key map agree even after a damaged save file.
  for (int i = 0; i <= 8; ++i) data.key_config[i] = Key_button(data.key_config, i);
  for (int i = 0; i <= 8; ++i) {
    if (data.key_config[i] == button) {
      data.key_config[i] = data.key_config[slot];
      data.key_config[slot] = button;
      return i;
    }
  }
  data.key_config[slot] = button;
  return slot;
}

void SAVE_dat::Reset_key() { std::copy_n(kDefault_key_config, 9, data.key_config); }

bool SAVE_dat::Save() {
  Make_folder(kSave_dir);
  // The scramble goes on a copy; the image in memory stays plain whatever happens to the file.
  uint8_t bytes[kSave_image_size];
  Save_image_to_bytes(data, bytes);
  Scramble_head(bytes, kSave_image_size, static_cast<uint8_t>(scramble));
  if (!Write_disk_file(kSave_path, bytes, kSave_image_size)) {
    PrintDebugText(L"データのセーブに失敗しました");
    return false;
  }
  return true;
}
