#pragma once
// Save data (ranking tables, volumes, unlocks, practice bests, key configuration) and the launch
// options an outside launcher writes. Both files live outside the data archives, are little-endian
// and have their first four bytes XORed with the scramble byte.
#include <cstddef>
#include <cstdint>

#include "shell/singleton.h"

struct Score_entry {
  int32_t name[8] = {};  // glyph indices: character code - 32 (0 is a blank)
  int32_t score = 0;
  int32_t stage = 0;     // 0 = all clear, 8 = extra stage cleared, else the stage reached
};

// Sorts one ranking table by score, descending. A selection sort that exchanges two entries only
// when the later score is strictly greater: equal scores show this exact order, and the ranking
// scene places a new score with this same routine.
void Sort_score_table(Score_entry (&table)[10]);

// The launch options. window_mode: 0 full screen, 1 window, 2 ask at start.
// colour_mode: 0 32-bit and bilinear sampling, 1 16-bit and nearest. fullscreen_mode 1: pixel-exact scaling.
struct Screen_config {
  int32_t window_mode = 2;
  int32_t colour_mode = 0;
  int32_t fullscreen_mode = 0;
};

// The save file's content. In memory a plain struct; on disk written field by field at fixed offsets
// (see save_image.cpp), never as raw memory. Every byte of the file has a field, the reserved ones
// too, so a save writes back whatever the file held there.
struct Save_image {
  Score_entry score[21][10];        // 0x0000, table = character * 7 + difficulty
  int32_t bgm_volume = 0;           // 0x20D0
  int32_t se_volume = 0;            // 0x20D4
  // 0x20D8: three option flags the configuration carries through unchanged; nothing acts on them.
  uint8_t flag_invincible = 0;
  uint8_t flag_infinite_lives = 0;
  uint8_t flag_dot = 0;
  uint8_t bgm_heard[256] = {};      // 0x20DB
  uint8_t extra_open = 0;           // 0x21DB
  uint8_t char_clear[3] = {};       // 0x21DC
  uint8_t top_clear = 0;            // 0x21DF
  uint8_t char1_open = 0;           // 0x21E0
  uint8_t reserved[256] = {};       // 0x21E1
  uint8_t stage_open[3][7][10] = {};     // 0x22E1, [character][difficulty][stage - 1]
  uint8_t reserved_after_stages = 0;     // 0x23B3
  int32_t practice_best[3][7][10] = {};  // 0x23B4, [character][difficulty][stage]
  int32_t key_config[16] = {};      // 0x26FC, joypad button of each Key_id
  uint8_t char2_open = 0;           // 0x273C
  uint8_t reserved_end[3] = {};     // 0x273D
};

constexpr size_t kSave_image_size = 10048;
constexpr size_t kScreen_config_size = 12;
constexpr size_t kOld_config_size = 8;
// The default joypad button of each key: Pause is button 7 and Slow button 6.
constexpr int32_t kDefault_key_config[16] = {0, 1, 2, 3, 4, 5, 7, 6, 8, -1, -1, -1, -1, -1, -1, -1};

// The button key k (0..8) is played with: its configured button, or its default when the save file
// brought one the pad cannot have.
inline int Key_button(const int32_t key_config[16], int k) {
  return key_config[k] >= 0 && key_config[k] < 16 ? key_config[k] : kDefault_key_config[k];
}

// Values the game cannot use count as missing: window mode 2 (ask), colour mode 0.
void Check_screen_config(Screen_config& config);

// The byte image of the save file and back (little-endian, fixed offsets).
void Save_image_to_bytes(const Save_image& image, uint8_t out[kSave_image_size]);
void Save_image_from_bytes(const uint8_t in[kSave_image_size], Save_image& image);
// Unscrambles (or scrambles) bytes 0..3 of a save or launch-options file, but only those that exist.
void Scramble_head(uint8_t* bytes, size_t length, uint8_t key);

class SAVE_dat : public Singleton<SAVE_dat> {
  friend class Singleton<SAVE_dat>;

 public:
  static constexpr const char* kSave_dir = "save_dat";
  static constexpr const char* kSave_path = "save_dat/save_Vesk01_10.tnd";
  static constexpr const char* kConfig_path = "save_dat/save_config_01_1_10.tnd";
  static constexpr const char* kOld_config_path = "save_dat/save_config_01.tnd";

  Save_image data;
  uint8_t old_config[kOld_config_size] = {};
  Screen_config config;
  uint32_t scramble;
  bool clear_screen = true;  // the frame loop clears the screen at the start of the next pass

  // Every default of the save image and the launch options.
  void Init();
  // Reads the save file over the image; false when it cannot be opened.
  bool Load();
  // Reads the launch options (moving the older file to the new name); false when neither opens.
  bool Load_config();
  // Sorts all 21 ranking tables (this exact exchange order: equal scores show in it).
  void Sort_score();
  void Insert_ranking(int character, int difficulty, const Score_entry& entry);
  // Gives `slot` the button; a key 0..8 that held it takes the slot's old button. Returns that key's
  // index, or the slot when no other key held the button.
  int Swap_key(int slot, int button);
  void Reset_key();
  // Writes the save file (through a new file renamed over the old one); false on any failure.
  bool Save();

 private:
  SAVE_dat();
};
