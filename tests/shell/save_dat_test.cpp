/*
 * Tests the save-data singleton: Init resets the image and launch options to defaults, Load and
 * Save move the 10048-byte image to and from its file with only the first four bytes XORed by the
 * scramble byte, and Load_config reads up to three int32 launch options from a new or an old file.
 * Fixture helpers build expected file bytes with the same scramble, so tests compare whole files.
 * Other tests cover ranking insertion, key swapping, and how non-regular, oversized, short or
 * unwritable files are refused or overlaid without disturbing the in-memory image.
 */
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

#include "shell/save_dat.h"
#include "support/shell_fixture.h"
#include "support/non_regular_files.h"

namespace {

class SaveDatTest : public Shell_test {
 protected:
  void SetUp() override {
    Shell_test::SetUp();
    // The image is shared by every test in the process, so each starts from Init's defaults.
    save().Init();
  }
  static SAVE_dat& save() { return SAVE_dat::Get_instance(); }
  // Only the scramble value's low byte is used; the scramble-byte test pins it at 0x5A.
  static uint8_t Key() { return static_cast<uint8_t>(save().scramble); }
  static std::vector<uint8_t> Image_bytes(const Save_image& image) {
    std::vector<uint8_t> bytes(kSave_image_size);
    Save_image_to_bytes(image, bytes.data());
    return bytes;
  }
  static std::vector<uint8_t> Scrambled(std::vector<uint8_t> bytes) {
    // XOR on the first four bytes only, its own inverse, and bounded by the vector's size so a
    // short file scrambles only the bytes it holds.
    for (size_t i = 0; i < 4 && i < bytes.size(); ++i) bytes[i] ^= Key();
    return bytes;
  }
  // Packs values as little-endian int32s and scrambles them, the launch-options file format; {0,
  // 1, 1} gives 12 bytes.
  static std::vector<uint8_t> Config_file(std::vector<int32_t> values) {
    std::vector<uint8_t> bytes(values.size() * 4);
    for (size_t i = 0; i < values.size(); ++i) Put32(bytes, 4 * i, values[i]);
    return Scrambled(bytes);
  }
};

TEST_F(SaveDatTest, FirstStartWithoutFilesGivesTheDefaults) {
  // Without files both loads return false and leave Init's defaults in place.
  EXPECT_FALSE(save().Load());
  EXPECT_FALSE(save().Load_config());
  save().Sort_score();
  const Save_image& d = save().data;
  for (const auto& table : d.score) {
    for (int k = 0; k < 10; ++k) {
      // Default entry k holds (9 - k) × 100000, from 900000 down to 0, each at stage 1.
      EXPECT_EQ(table[k].score, (9 - k) * 100000);
      EXPECT_EQ(table[k].stage, 1);
      const int32_t nanashi[8] = {46, 33, 46, 33, 51, 40, 41, 0};
      EXPECT_TRUE(std::equal(nanashi, nanashi + 8, table[k].name));
    }
  }
  for (int c = 0; c < 3; ++c)
    for (int f = 0; f < 7; ++f)
      for (int s = 0; s < 10; ++s) {
        // For each character, difficulty and stage (3 × 7 × 10), only stage 0 starts open and each
        // practice best is 100000.
        EXPECT_EQ(d.stage_open[c][f][s], s == 0 ? 1 : 0);
        EXPECT_EQ(d.practice_best[c][f][s], 100000);
      }
  // The default map is the identity except that entries 6 and 7 hold 7 and 6; entries 9 to 15 are
  // -1.
  const int32_t keys[16] = {0, 1, 2, 3, 4, 5, 7, 6, 8, -1, -1, -1, -1, -1, -1, -1};
  EXPECT_TRUE(std::equal(keys, keys + 16, d.key_config));
  EXPECT_EQ(d.bgm_volume, 255);
  EXPECT_EQ(d.se_volume, 255);
  EXPECT_EQ(save().config.window_mode, 2);
  EXPECT_EQ(save().config.colour_mode, 0);
  EXPECT_EQ(save().config.fullscreen_mode, 0);
}

TEST_F(SaveDatTest, SaveAndLoadRoundTripWithOnlyTheFirstFourBytesScrambled) {
  save().data.score[0][0].name[0] = 0x41424344;
  save().data.bgm_volume = 17;
  save().data.bgm_heard[18] = 1;
  save().data.stage_open[2][6][9] = 1;
  save().data.practice_best[1][2][3] = 123456;
  save().data.key_config[15] = 9;
  save().data.char2_open = 1;
  const std::vector<uint8_t> expected = Image_bytes(save().data);
  ASSERT_TRUE(save().Save());

  const std::vector<uint8_t> file = Read_file(SAVE_dat::kSave_path);
  // 21 tables × 10 entries × 40 bytes give 8400 (0x20D0) bytes of scores, and the fields after
  // them run up to 10048 bytes.
  ASSERT_EQ(file.size(), 10048u);
  EXPECT_EQ(file, Scrambled(expected));
  // A successful save leaves no .tmp file behind.
  EXPECT_FALSE(std::filesystem::exists(std::string(SAVE_dat::kSave_path) + ".tmp"));

  save().Init();
  ASSERT_TRUE(save().Load());
  EXPECT_EQ(Image_bytes(save().data), expected);
}

TEST_F(SaveDatTest, FieldsSitAtTheirFileOffsets) {
  std::vector<uint8_t> bytes(kSave_image_size, 0);
  // Entry 0 of table 1 starts at 10 × 40 = 400, and its score follows eight name ints at +32,
  // offset 432.
  Put32(bytes, 0x0000 + 40 * 10 + 32, 777);  // table 1, entry 0, score
  Put32(bytes, 0x20D0, 200);
  Put32(bytes, 0x20D4, 100);
  bytes[0x20DB + 5] = 1;
  bytes[0x21DB] = 1;
  bytes[0x21DC + 2] = 1;
  bytes[0x21DF] = 1;
  bytes[0x21E0] = 1;
  // Index (1*7+2)*10+3 = 93 addresses character 1, difficulty 2, stage 3 in the flattened 3×7×10
  // arrays: one byte per stage in stage_open, four in practice_best.
  bytes[0x22E1 + (1 * 7 + 2) * 10 + 3] = 7;
  Put32(bytes, 0x23B4 + 4 * ((1 * 7 + 2) * 10 + 3), 4242);
  Put32(bytes, 0x26FC + 4 * 4, 11);
  bytes[0x273C] = 1;
  // Only the bytes set above are nonzero, so each must come out in its own field of the loaded
  // image.
  Write_file(SAVE_dat::kSave_path, Scrambled(bytes));
  ASSERT_TRUE(save().Load());
  const Save_image& d = save().data;
  EXPECT_EQ(d.score[1][0].score, 777);
  EXPECT_EQ(d.bgm_volume, 200);
  EXPECT_EQ(d.se_volume, 100);
  EXPECT_EQ(d.bgm_heard[5], 1);
  EXPECT_EQ(d.extra_open, 1);
  EXPECT_EQ(d.char_clear[2], 1);
  EXPECT_EQ(d.top_clear, 1);
  EXPECT_EQ(d.char1_open, 1);
  EXPECT_EQ(d.stage_open[1][2][3], 7);
  EXPECT_EQ(d.practice_best[1][2][3], 4242);
  EXPECT_EQ(d.key_config[4], 11);
  EXPECT_EQ(d.char2_open, 1);
}

TEST_F(SaveDatTest, TheScrambleByteIs0x5AOnTheFirstFourBytesOfBothFiles) {
  save().data.score[0][0].name[0] = 0x04030201;
  save().data.score[0][0].name[1] = 0x08070605;
  ASSERT_TRUE(save().Save());
  const std::vector<uint8_t> file = Read_file(SAVE_dat::kSave_path);
  ASSERT_EQ(file.size(), 10048u);
  // 0x5A scrambles bytes 0 to 3; bytes 4 to 7, the second name glyph, are written plain.
  EXPECT_EQ((std::vector<uint8_t>(file.begin(), file.begin() + 8)),
            (std::vector<uint8_t>{0x01 ^ 0x5A, 0x02 ^ 0x5A, 0x03 ^ 0x5A, 0x04 ^ 0x5A, 0x05, 0x06, 0x07, 0x08}));
  // The launch options the same way: window mode 1 stored as 5B 5A 5A 5A, the rest plain.
  Write_file(SAVE_dat::kConfig_path, {0x5B, 0x5A, 0x5A, 0x5A, 1, 0, 0, 0, 1, 0, 0, 0});
  // 5B 5A 5A 5A unscrambles to 01 00 00 00, window mode 1; colour and fullscreen follow
  // unscrambled.
  ASSERT_TRUE(save().Load_config());
  EXPECT_EQ(save().config.window_mode, 1);
  EXPECT_EQ(save().config.colour_mode, 1);
  EXPECT_EQ(save().config.fullscreen_mode, 1);
}

TEST_F(SaveDatTest, ASaveWritesBackEveryByteTheGameDoesNotOwn) {
  std::vector<uint8_t> bytes = Image_bytes(save().data);
  // Bytes the game neither sets nor reads: two flags, the first and last reserved bytes, the byte
  // after the stage table, the trailing reserved bytes and an unused heard flag; a load and a save
  // must reproduce them all.
  bytes[0x20D8] = 0x11;
  bytes[0x20DA] = 0x12;
  bytes[0x21E1] = 0x13;
  bytes[0x22E0] = 0x14;
  bytes[0x23B3] = 0x15;
  bytes[0x273D] = 0x16;
  bytes[0x273E] = 0x17;
  bytes[0x273F] = 0x18;
  bytes[0x20DB + 200] = 0x19;  // heard flags of tracks the game does not have
  const std::vector<uint8_t> file = Scrambled(bytes);
  Write_file(SAVE_dat::kSave_path, file);
  ASSERT_TRUE(save().Load());
  ASSERT_TRUE(save().Save());
  EXPECT_EQ(Read_file(SAVE_dat::kSave_path), file);
}

TEST_F(SaveDatTest, ASaveThatIsNoRegularFileOrTooLongIsRefusedAndTheImageKept) {
  // Each refusal must keep Init's defaults and log one debug line.
  const std::vector<uint8_t> defaults = Image_bytes(save().data);
  std::vector<uint8_t> good = Image_bytes(save().data);
  // bgm_volume 9 marks this content, so a load that goes through shows 9 instead of 255.
  Put32(good, 0x20D0, 9);
  for (Special_file kind : kSpecial_files) {
    Make_special_file(SAVE_dat::kSave_path, kind);
    headless::ClearDebugLines();
    EXPECT_FALSE(save().Load()) << Name_of(kind);
    EXPECT_EQ(Image_bytes(save().data), defaults) << Name_of(kind);
    EXPECT_EQ(headless::DebugLines().size(), 1u) << Name_of(kind);
  }
  // A sparse file of 3 GiB that starts like a good save, and a save one byte too long.
  std::filesystem::remove_all(SAVE_dat::kSave_path);
  // A 3 GiB sparse file and one a single byte over 10048 are both refused, though each begins with
  // a valid image.
  for (uint64_t size : {uint64_t(3) << 30, uint64_t(10049)}) {
    Make_sparse_file(SAVE_dat::kSave_path, Scrambled(good), size);
    headless::ClearDebugLines();
    EXPECT_FALSE(save().Load()) << size;
    EXPECT_EQ(Image_bytes(save().data), defaults) << size;
    ASSERT_EQ(headless::DebugLines().size(), 1u);
    EXPECT_NE(headless::DebugLines()[0].find(L"save_dat/save_Vesk01_10.tnd"), std::wstring::npos);
  }
  // Exactly the image's length is a save.
  Make_sparse_file(SAVE_dat::kSave_path, Scrambled(good), 10048);
  EXPECT_TRUE(save().Load());
  EXPECT_EQ(save().data.bgm_volume, 9);
}

TEST_F(SaveDatTest, LaunchOptionsThatAreNoRegularFileAreRefusedAndALongFileGivesItsFirstBytes) {
  for (const char* path : {SAVE_dat::kConfig_path, SAVE_dat::kOld_config_path}) {
    for (Special_file kind : kSpecial_files) {
      // Removing the folder first keeps files from earlier iterations out of the case.
      std::filesystem::remove_all(SAVE_dat::kSave_dir);
      Make_special_file(path, kind);
      save().Init();
      headless::ClearDebugLines();
      // Each non-regular options file, new name or old, makes Load_config fail with one debug line
      // and the default options.
      EXPECT_FALSE(save().Load_config()) << path << ", " << Name_of(kind);
      EXPECT_EQ(save().config.window_mode, 2);
      EXPECT_EQ(save().config.colour_mode, 0);
      EXPECT_EQ(headless::DebugLines().size(), 1u) << path << ", " << Name_of(kind);
    }
  }
  // The launcher's file is read for its first 12 bytes, however long it is.
  std::filesystem::remove_all(SAVE_dat::kSave_dir);
  // Only the first 12 bytes of a 3 GiB launcher file are read, giving window 0, colour 1,
  // fullscreen 1.
  Make_sparse_file(SAVE_dat::kConfig_path, Config_file({0, 1, 1}), uint64_t(3) << 30);
  save().Init();
  EXPECT_TRUE(save().Load_config());
  EXPECT_EQ(save().config.window_mode, 0);
  EXPECT_EQ(save().config.colour_mode, 1);
  EXPECT_EQ(save().config.fullscreen_mode, 1);
}

TEST_F(SaveDatTest, ShortFilesOverlayOnlyTheBytesTheyHold) {
  const std::vector<uint8_t> defaults = Image_bytes(save().data);
  // Empty, and three bytes holding the defaults' own first bytes: byte 3 must not be unscrambled.
  for (size_t length : {size_t(0), size_t(3)}) {
    save().Init();
    std::vector<uint8_t> file = Scrambled(defaults);
    // Truncating the scrambled defaults gives a file whose bytes, once unscrambled, equal the
    // defaults' own, so the image must come out unchanged.
    file.resize(length);
    Write_file(SAVE_dat::kSave_path, file);
    EXPECT_TRUE(save().Load());
    EXPECT_EQ(Image_bytes(save().data), defaults) << length << " bytes";
  }
}

TEST_F(SaveDatTest, VolumesFromADamagedFileAreClamped) {
  std::vector<uint8_t> bytes = Image_bytes(save().data);
  // 999 and -5 lie outside 0..255 and are clamped to 255 and 0 on load.
  Put32(bytes, 0x20D0, 999);
  Put32(bytes, 0x20D4, -5);
  Write_file(SAVE_dat::kSave_path, Scrambled(bytes));
  ASSERT_TRUE(save().Load());
  EXPECT_EQ(save().data.bgm_volume, 255);
  EXPECT_EQ(save().data.se_volume, 0);
}

TEST_F(SaveDatTest, AFailedSaveReportsItAndChangesNeitherImageNorFile) {
  ASSERT_TRUE(save().Save());
  const std::vector<uint8_t> before_file = Read_file(SAVE_dat::kSave_path);
  ::chmod(SAVE_dat::kSave_path, 0444);
  save().data.bgm_volume = 3;
  const std::vector<uint8_t> image = Image_bytes(save().data);
  headless::ClearDebugLines();
  // The read-only file makes the save fail, leaving the in-memory image and the old file as they
  // were.
  EXPECT_FALSE(save().Save());
  EXPECT_EQ(Image_bytes(save().data), image);
  EXPECT_EQ(Read_file(SAVE_dat::kSave_path), before_file);
  ASSERT_FALSE(headless::DebugLines().empty());
  // The failure is logged with the save-failure message.
  EXPECT_NE(headless::DebugLines().back().find(L"データのセーブに失敗しました"), std::wstring::npos);
  // A second failed save does not scramble the image a second time.
  EXPECT_FALSE(save().Save());
  EXPECT_EQ(Image_bytes(save().data), image);
}

TEST_F(SaveDatTest, ASaveTheDiskCannotTakeFailsAndKeepsTheOldFile) {
  ASSERT_TRUE(save().Save());
  const std::vector<uint8_t> before_file = Read_file(SAVE_dat::kSave_path);
  save().data.bgm_volume = 3;
  const std::vector<uint8_t> image = Image_bytes(save().data);
  headless::ClearDebugLines();
  {
    // The 4096-byte limit is below the image's 10048 bytes, so the write cannot finish.
    File_size_limit limit(4096);
    EXPECT_FALSE(save().Save());
  }
  EXPECT_EQ(Image_bytes(save().data), image);
  EXPECT_EQ(Read_file(SAVE_dat::kSave_path), before_file);
  // One entry in the folder: no temporary file remains after the failed write.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(SAVE_dat::kSave_dir), {}), 1);
  ASSERT_EQ(headless::DebugLines().size(), 1u);
  EXPECT_NE(headless::DebugLines()[0].find(L"データのセーブに失敗しました"), std::wstring::npos);
}

TEST_F(SaveDatTest, AnUnwritableFolderFailsTheSave) {
  std::filesystem::remove_all(SAVE_dat::kSave_dir);
  // A regular file at the folder's path keeps the save from using it as a directory.
  Write_file(SAVE_dat::kSave_dir, {1});  // a file where the folder should be
  EXPECT_FALSE(save().Save());
}

TEST_F(SaveDatTest, LaunchOptions) {
  struct Case {
    const char* name;
    std::vector<uint8_t> new_file, old_file;
    bool present_new, present_old;
    Screen_config expected;
  };
  // Bad values fall back field by field: window mode 7 gives 2 and colour mode 5 gives 0 while the
  // other fields keep the file's values; the eight-byte old file supplies two fields, so
  // fullscreen stays 0.
  const Case cases[] = {
      {"new file", Config_file({0, 1, 1}), {}, true, false, {0, 1, 1}},
      {"old file only", {}, Config_file({1, 1}), false, true, {1, 1, 0}},
      {"new file of 8 bytes", Config_file({1, 0}), {}, true, false, {1, 0, 0}},
      {"none", {}, {}, false, false, {2, 0, 0}},
      {"window mode out of range", Config_file({7, 0, 0}), {}, true, false, {2, 0, 0}},
      {"colour mode out of range", Config_file({1, 5, 0}), {}, true, false, {1, 0, 0}},
      // Three bytes replace the low bytes of the first field; the fourth keeps its default.
      {"new file of 3 bytes", Config_file({1}), {}, true, false, {1, 0, 0}},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(SAVE_dat::kSave_dir);
    std::vector<uint8_t> short_new = c.new_file;
    // Only this case, picked by its name, cuts its 4-byte file down to 3 bytes.
    if (std::string(c.name) == "new file of 3 bytes") short_new.resize(3);
    if (c.present_new) Write_file(SAVE_dat::kConfig_path, short_new);
    if (c.present_old) Write_file(SAVE_dat::kOld_config_path, c.old_file);
    save().Init();
    // Load_config returns true whenever either file exists, even when some of its values are
    // replaced by defaults.
    EXPECT_EQ(save().Load_config(), c.present_new || c.present_old) << c.name;
    EXPECT_EQ(save().config.window_mode, c.expected.window_mode) << c.name;
    EXPECT_EQ(save().config.colour_mode, c.expected.colour_mode) << c.name;
    EXPECT_EQ(save().config.fullscreen_mode, c.expected.fullscreen_mode) << c.name;
    if (c.present_old) {
      // Moved to the new name, and the next start reads the same from there.
      EXPECT_FALSE(std::filesystem::exists(SAVE_dat::kOld_config_path));
      // The new file's bytes equal the old file's exactly.
      EXPECT_EQ(Read_file(SAVE_dat::kConfig_path), c.old_file);
      save().Init();
      EXPECT_TRUE(save().Load_config());
      EXPECT_EQ(save().config.window_mode, c.expected.window_mode);
      EXPECT_EQ(save().config.colour_mode, c.expected.colour_mode);
      // The moved eight-byte file still has no third field, so fullscreen stays 0.
      EXPECT_EQ(save().config.fullscreen_mode, 0);
    }
  }
}

TEST_F(SaveDatTest, InsertRankingKeepsTheExchangeSortOrderOfEqualScores) {
  // Names carry a tag in name[0]: a=1, b=2, c=3, d=4, e0..e4=10..14, NEW=99.
  auto& table = save().data.score[1 * 7 + 2];
  const int32_t scores[10] = {900, 500, 500, 100, 50, 50, 50, 50, 50, 50};
  const int32_t tags[10] = {1, 2, 3, 4, 10, 11, 12, 13, 14, 15};
  for (int k = 0; k < 10; ++k) {
    table[k] = Score_entry{};
    table[k].score = scores[k];
    table[k].name[0] = tags[k];
  }
  // Entry 9 (tag 15) is the one the new entry replaces.
  Score_entry fresh;
  fresh.score = 700;
  fresh.name[0] = 99;
  fresh.stage = 4;
  // The new entry replaces entry 9 (tag 15, score 50) and the table is sorted again; the exchange
  // sort reorders equal scores, so tags 2 and 3 trade places and tag 10 falls to the end of the
  // 50s.
  save().Insert_ranking(1, 2, fresh);
  const int32_t expected[10] = {1, 99, 3, 2, 4, 11, 12, 13, 14, 10};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(table[k].name[0], expected[k]) << "place " << k;
  EXPECT_EQ(table[1].stage, 4);

  // A score equal to older ones lands below all of them.
  Score_entry tie;
  tie.score = 500;
  tie.name[0] = 77;
  // After the first insertion places 2 and 3 hold 500; the tie replaces the last 50 and ends at
  // place 4, below both.
  save().Insert_ranking(1, 2, tie);
  EXPECT_EQ(table[2].score, 500);
  EXPECT_EQ(table[3].score, 500);
  EXPECT_EQ(table[4].name[0], 77);
}

TEST_F(SaveDatTest, SwapAndResetKeys) {
  struct Case {
    int slot, button, result;
    std::vector<std::pair<int, int>> changed;  // (entry, button)
  };
  // Swapping slot 4 to button 5 exchanges entries 4 and 5 and returns 5; the button it already
  // holds changes nothing; button 12, held by no entry, is written to entry 4 alone, and the call
  // returns 4.
  const Case cases[] = {
      {4, 5, 5, {{4, 5}, {5, 4}}},
      {4, 4, 4, {}},
      {4, 12, 4, {{4, 12}}},
  };
  for (const Case& c : cases) {
    save().Init();
    int32_t expected[16];
    std::copy(kDefault_key_config, kDefault_key_config + 16, expected);
    for (auto [entry, button] : c.changed) expected[entry] = button;
    EXPECT_EQ(save().Swap_key(c.slot, c.button), c.result);
    EXPECT_TRUE(std::equal(expected, expected + 16, save().data.key_config)) << c.slot << "," << c.button;
  }
  save().data.key_config[12] = 3;
  // Reset_key restores the first nine entries to the defaults and leaves entry 12 as set.
  save().Reset_key();
  EXPECT_TRUE(std::equal(kDefault_key_config, kDefault_key_config + 9, save().data.key_config));
  EXPECT_EQ(save().data.key_config[12], 3);
}

}  // namespace
