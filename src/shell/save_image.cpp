// The save file's byte layout. Fields are written one by one at their fixed offsets, little-endian,
// so the file never depends on the compiler's struct layout. Every byte belongs to a field.
#include <cstring>

#include "shell/save_dat.h"

namespace {
// Each offset follows the one before it: 21 tables of 10 entries at 40 bytes end at 8400 = 0x20D0,
// the three option flags take 0x20D8..0x20DA, and the last field, reserved_end, ends at 0x2740 =
// 10048, which is kSave_image_size.
constexpr size_t kScore = 0x0000, kBgm_volume = 0x20D0, kSe_volume = 0x20D4, kOption_flags = 0x20D8,
                 kBgm_heard = 0x20DB, kExtra_open = 0x21DB, kChar_clear = 0x21DC, kTop_clear = 0x21DF,
                 kChar1_open = 0x21E0, kReserved = 0x21E1, kStage_open = 0x22E1, kReserved_after_stages = 0x23B3,
                 kPractice_best = 0x23B4, kKey_config = 0x26FC, kChar2_open = 0x273C, kReserved_end = 0x273D;
// Eight name words, then the score and the stage, at four bytes each.
constexpr size_t kScore_entry_size = 40;

// Writes the low byte first whatever the host's byte order, so 123456 = 0x0001E240 goes out as 40
// E2 01 00.
void Put32(uint8_t* out, size_t at, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  out[at] = static_cast<uint8_t>(v);
  out[at + 1] = static_cast<uint8_t>(v >> 8);
  out[at + 2] = static_cast<uint8_t>(v >> 16);
  out[at + 3] = static_cast<uint8_t>(v >> 24);
}

// The inverse of Put32: FF FF FF FF reads back as -1, the value kDefault_key_config gives unused
// keys.
int32_t Get32(const uint8_t* in, size_t at) {
  const uint32_t v = uint32_t(in[at]) | uint32_t(in[at + 1]) << 8 | uint32_t(in[at + 2]) << 16 |
                     uint32_t(in[at + 3]) << 24;
  return static_cast<int32_t>(v);
}

// N comes from the array's type, so each field copies exactly its own length and no more.
template <size_t N>
void Put_bytes(uint8_t* out, size_t at, const uint8_t (&from)[N]) {
  std::memcpy(out + at, from, N);
}

template <size_t N>
void Get_bytes(const uint8_t* in, size_t at, uint8_t (&to)[N]) {
  std::memcpy(to, in + at, N);
}
}  // namespace

void Save_image_to_bytes(const Save_image& image, uint8_t out[kSave_image_size]) {
  std::memset(out, 0, kSave_image_size);
  for (int t = 0; t < 21; ++t) {
    for (int k = 0; k < 10; ++k) {
      const Score_entry& e = image.score[t][k];
      // Entries are stored table by table, ten rows each: table 1, row 2 starts at (1*10 + 2)*40 =
      // 480.
      const size_t at = kScore + (size_t(t) * 10 + k) * kScore_entry_size;
      for (int i = 0; i < 8; ++i) Put32(out, at + 4 * i, e.name[i]);
      Put32(out, at + 32, e.score);
      Put32(out, at + 36, e.stage);
    }
  }
  Put32(out, kBgm_volume, image.bgm_volume);
  Put32(out, kSe_volume, image.se_volume);
  out[kOption_flags] = image.flag_invincible;
  out[kOption_flags + 1] = image.flag_infinite_lives;
  out[kOption_flags + 2] = image.flag_dot;
  Put_bytes(out, kBgm_heard, image.bgm_heard);
  out[kExtra_open] = image.extra_open;
  Put_bytes(out, kChar_clear, image.char_clear);
  out[kTop_clear] = image.top_clear;
  out[kChar1_open] = image.char1_open;
  Put_bytes(out, kReserved, image.reserved);
  // Single bytes have no byte order, so the whole [character][difficulty][stage - 1] array is
  // copied row-major as it lies.
  std::memcpy(out + kStage_open, image.stage_open, sizeof(image.stage_open));
  out[kReserved_after_stages] = image.reserved_after_stages;
  // The three-dimensional array is walked flat: element i is [character][difficulty][stage] with i
  // = (character*7 + difficulty)*10 + stage.
  const int32_t* best = &image.practice_best[0][0][0];
  for (int i = 0; i < 3 * 7 * 10; ++i) Put32(out, kPractice_best + 4 * size_t(i), best[i]);
  for (int i = 0; i < 16; ++i) Put32(out, kKey_config + 4 * size_t(i), image.key_config[i]);
  out[kChar2_open] = image.char2_open;
  Put_bytes(out, kReserved_end, image.reserved_end);
}

// Takes every value as the file has it and checks none; SAVE_dat::Load clamps the volumes
// afterwards, and Key_button stands in for key buttons outside 0..15.
void Save_image_from_bytes(const uint8_t in[kSave_image_size], Save_image& image) {
  for (int t = 0; t < 21; ++t) {
    for (int k = 0; k < 10; ++k) {
      Score_entry& e = image.score[t][k];
      const size_t at = kScore + (size_t(t) * 10 + k) * kScore_entry_size;
      for (int i = 0; i < 8; ++i) e.name[i] = Get32(in, at + 4 * i);
      e.score = Get32(in, at + 32);
      e.stage = Get32(in, at + 36);
    }
  }
  image.bgm_volume = Get32(in, kBgm_volume);
  image.se_volume = Get32(in, kSe_volume);
  image.flag_invincible = in[kOption_flags];
  image.flag_infinite_lives = in[kOption_flags + 1];
  image.flag_dot = in[kOption_flags + 2];
  Get_bytes(in, kBgm_heard, image.bgm_heard);
  image.extra_open = in[kExtra_open];
  Get_bytes(in, kChar_clear, image.char_clear);
  image.top_clear = in[kTop_clear];
  image.char1_open = in[kChar1_open];
  Get_bytes(in, kReserved, image.reserved);
  std::memcpy(image.stage_open, in + kStage_open, sizeof(image.stage_open));
  image.reserved_after_stages = in[kReserved_after_stages];
  int32_t* best = &image.practice_best[0][0][0];
  for (int i = 0; i < 3 * 7 * 10; ++i) best[i] = Get32(in, kPractice_best + 4 * size_t(i));
  for (int i = 0; i < 16; ++i) image.key_config[i] = Get32(in, kKey_config + 4 * size_t(i));
  image.char2_open = in[kChar2_open];
  Get_bytes(in, kReserved_end, image.reserved_end);
}
