// The save file's byte layout, pinned offset by offset: the expected bytes are written here at the
// offsets of the file's layout, never produced by the code under test.
#include <gtest/gtest.h>

#include <vector>

#include "shell/save_dat.h"

namespace {

// Expected file bytes, written by offset; every byte must be written exactly once.
struct Expected_file {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(10048, 0);
  std::vector<int> writes = std::vector<int>(10048, 0);

  void Byte(size_t at, uint8_t value) {
    ASSERT_LT(at, bytes.size());
    bytes[at] = value;
    ++writes[at];
  }
  void Int32(size_t at, int32_t value) {
    const auto v = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) Byte(at + i, static_cast<uint8_t>(v >> (8 * i)));
  }
};

// A distinct value for every field, so that a field at a wrong offset or of a wrong size shows.
struct Values {
  uint32_t n = 0;
  int32_t Next32() { return static_cast<int32_t>(0x01000193u * ++n + 0x5Bu); }
  uint8_t Next8() { return static_cast<uint8_t>(++n * 37 + 11); }
};

TEST(SaveImageTest, EveryFieldAndReservedByteSitsAtItsOffset) {
  Save_image image;
  Expected_file file;
  Values v;
  for (int t = 0; t < 21; ++t) {
    for (int k = 0; k < 10; ++k) {
      const size_t entry = 0x0000 + (t * 10 + k) * 40;
      for (int i = 0; i < 8; ++i) file.Int32(entry + 4 * i, image.score[t][k].name[i] = v.Next32());
      file.Int32(entry + 32, image.score[t][k].score = v.Next32());
      file.Int32(entry + 36, image.score[t][k].stage = v.Next32());
    }
  }
  file.Int32(0x20D0, image.bgm_volume = v.Next32());
  file.Int32(0x20D4, image.se_volume = v.Next32());
  file.Byte(0x20D8, image.flag_invincible = v.Next8());
  file.Byte(0x20D9, image.flag_infinite_lives = v.Next8());
  file.Byte(0x20DA, image.flag_dot = v.Next8());
  for (int i = 0; i < 256; ++i) file.Byte(0x20DB + i, image.bgm_heard[i] = v.Next8());
  file.Byte(0x21DB, image.extra_open = v.Next8());
  for (int i = 0; i < 3; ++i) file.Byte(0x21DC + i, image.char_clear[i] = v.Next8());
  file.Byte(0x21DF, image.top_clear = v.Next8());
  file.Byte(0x21E0, image.char1_open = v.Next8());
  for (int i = 0; i < 256; ++i) file.Byte(0x21E1 + i, image.reserved[i] = v.Next8());
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 7; ++d)
      for (int s = 0; s < 10; ++s) file.Byte(0x22E1 + (c * 7 + d) * 10 + s, image.stage_open[c][d][s] = v.Next8());
  file.Byte(0x23B3, image.reserved_after_stages = v.Next8());
  for (int c = 0; c < 3; ++c)
    for (int d = 0; d < 7; ++d)
      for (int s = 0; s < 10; ++s)
        file.Int32(0x23B4 + 4 * ((c * 7 + d) * 10 + s), image.practice_best[c][d][s] = v.Next32());
  for (int i = 0; i < 16; ++i) file.Int32(0x26FC + 4 * i, image.key_config[i] = v.Next32());
  file.Byte(0x273C, image.char2_open = v.Next8());
  for (int i = 0; i < 3; ++i) file.Byte(0x273D + i, image.reserved_end[i] = v.Next8());

  // The layout above covers the whole file, each byte once.
  for (size_t at = 0; at < file.writes.size(); ++at) ASSERT_EQ(file.writes[at], 1) << "offset " << at;

  std::vector<uint8_t> bytes(kSave_image_size);
  Save_image_to_bytes(image, bytes.data());
  for (size_t at = 0; at < bytes.size(); ++at) ASSERT_EQ(bytes[at], file.bytes[at]) << "offset 0x" << std::hex << at;

  // Read back from the pinned bytes: every byte comes back where it was.
  Save_image read;
  Save_image_from_bytes(file.bytes.data(), read);
  std::vector<uint8_t> again(kSave_image_size);
  Save_image_to_bytes(read, again.data());
  EXPECT_EQ(again, file.bytes);
  EXPECT_EQ(read.score[20][9].stage, image.score[20][9].stage);
  EXPECT_EQ(read.reserved_end[2], image.reserved_end[2]);
}

}  // namespace
