/*
 * Exercises the replay store singleton: Save writes the header and input records to a numbered
 * file under replay_dat, Load and Load_demo read a file back into header and record and reset
 * index, and Get_key answers a key for a frame from the record at index. A file is a 108-byte
 * header, whose int32 at offset 104 is the record count, followed by 68 bytes per record; the
 * tests pin those offsets with Put32 and compare whole files. Most tests also check that a refused
 * load or a failed save leaves the in-memory header, the records and the old file as they were.
 */
#include "shell/replay_main.h"

#include <sys/stat.h>

#include "support/shell_fixture.h"
#include "support/non_regular_files.h"

namespace {

class ReplayMainTest : public Shell_test {
 protected:
  // The store is one process-wide instance, so each test first clears the records, index and
  // header left by the test before.
  void SetUp() override {
    Shell_test::SetUp();
    r().record.clear();
    r().index = 0;
    r().header = Replay_header{};
  }
  static Replay_main& r() { return Replay_main::Get_instance(); }
  static Replay_header Sample_header() {
    Replay_header h;
    h.slot = 3;
    h.score = 123456;
    // Name glyphs 33 to 44, all accepted by the loader; glyph 96 and -1 are refused in the
    // damaged-file cases.
    for (int i = 0; i < 12; ++i) h.name[i] = 33 + i;
    h.difficulty = 2;
    h.character = 1;
    h.stage = 4;
    h.seed = -559038737;
    for (int i = 0; i < 6; ++i) h.date[i] = 2024 + i;
    return h;
  }
  static std::vector<Replay_record> Sample_records() {
    std::vector<Replay_record> records(3);
    for (int i = 0; i < 3; ++i) {
      // Record i presses key i and key 7, so each record answers differently; frames are 0, 5 and
      // 10.
      records[i].key[i] = 1;
      records[i].key[7] = 1;
      records[i].frame = i * 5;
    }
    return records;
  }
  // Headers are compared through their serialized bytes, which covers every field at once,
  // reserved ones included.
  static std::string Header_bytes(const Replay_header& h) {
    uint8_t bytes[kReplay_header_size];
    Replay_header_to_bytes(h, bytes);
    return std::string(bytes, bytes + sizeof(bytes));
  }
};

TEST_F(ReplayMainTest, SaveAndLoadRoundTripByteForByte) {
  r().header = Sample_header();
  r().record = Sample_records();
  ASSERT_TRUE(r().Save(3));
  // A successful save empties the record list.
  EXPECT_TRUE(r().record.empty());
  const std::vector<uint8_t> file = Read_file("replay_dat/rep_dat_03.tnd");
  // 108 header bytes plus three 68-byte records, 312 in all.
  ASSERT_EQ(file.size(), 108u + 3 * 68u);
  EXPECT_EQ(file[0x04], 0x40);  // score 123456 = 0x1E240, little-endian
  EXPECT_EQ(file[0x05], 0xE2);
  EXPECT_EQ(file[104], 3);      // count

  r().header = Replay_header{};
  r().index = 2;
  ASSERT_TRUE(r().Load(3));
  // Load rewinds index to 0, though it was 2 before.
  EXPECT_EQ(r().index, 0);
  EXPECT_EQ(Header_bytes(r().header), Header_bytes(Sample_header()));
  ASSERT_EQ(r().record.size(), 3u);
  ASSERT_TRUE(r().Save(4));
  // Saving the loaded data under another slot gives identical bytes, so nothing is lost between
  // load and save.
  EXPECT_EQ(Read_file("replay_dat/rep_dat_04.tnd"), file);
}

TEST_F(ReplayMainTest, AnEmptyReplayIs108Bytes) {
  r().header = Sample_header();
  ASSERT_TRUE(r().Save(20));
  // With no records only the header is written, its count 0.
  EXPECT_EQ(Read_file("replay_dat/rep_dat_20.tnd").size(), 108u);
}

TEST_F(ReplayMainTest, GetKeyAnswersOnlyForTheCurrentRecordsFrame) {
  r().record = Sample_records();  // frames 0, 5, 10
  r().index = 1;
  // Index 1 points at the record of frame 5; asking at frame 4 gives -1 and leaves the index where
  // it was.
  EXPECT_EQ(r().Get_key(4, 1), -1);  // before the record's frame
  EXPECT_EQ(r().index, 1);
  // At frame 5, record 1 has key 1 pressed and key 0 not.
  EXPECT_EQ(r().Get_key(5, 1), 1);
  EXPECT_EQ(r().Get_key(5, 0), 0);
  r().index = 3;
  // Index 3 is past the three records, so any frame gives -1.
  EXPECT_EQ(r().Get_key(10, 2), -1);  // every record used
}

TEST_F(ReplayMainTest, AMissingFileChangesNothingButTheIndex) {
  r().header = Sample_header();
  r().record = Sample_records();
  r().index = 2;
  // Both loads fail on absent files, yet index ends at 0 while header and records keep their
  // values.
  EXPECT_FALSE(r().Load(7));
  EXPECT_FALSE(r().Load_demo(1));
  EXPECT_EQ(r().index, 0);
  EXPECT_EQ(Header_bytes(r().header), Header_bytes(Sample_header()));
  EXPECT_EQ(r().record.size(), 3u);
}

TEST_F(ReplayMainTest, DamagedFilesAreRefusedWithNothingChanged) {
  // A valid file to damage: the sample header with two records.
  r().header = Sample_header();
  r().record = Sample_records();
  r().record.resize(2);
  ASSERT_TRUE(r().Save(1));
  const std::vector<uint8_t> good = Read_file("replay_dat/rep_dat_01.tnd");
  struct Case {
    const char* name;
    std::function<void(std::vector<uint8_t>&)> damage;
  };
  // Counts that are negative, huge or disagree with the file length are refused, as are a file one
  // byte too long and out-of-range values in difficulty (0x38), character (0x3C), stage (0x40),
  // practice (0x64) and the name glyphs from 0x08.
  const Case cases[] = {
      {"50 bytes", [](auto& f) { f.resize(50); }},
      {"count -1", [](auto& f) { Put32(f, 104, -1); }},
      {"count 10^9", [](auto& f) { Put32(f, 104, 1000000000); }},
      {"count 3 with 2 records", [](auto& f) { Put32(f, 104, 3); }},
      {"truncated record", [](auto& f) { f.resize(f.size() - 1); }},
      {"a byte after the last record", [](auto& f) { f.push_back(0); }},
      {"character 7", [](auto& f) { Put32(f, 0x3C, 7); }},
      {"difficulty 7", [](auto& f) { Put32(f, 0x38, 7); }},
      {"main stage 7", [](auto& f) { Put32(f, 0x40, 7); }},
      {"extra difficulty, stage 3", [](auto& f) { Put32(f, 0x38, 5); }},
      {"practice flag 2", [](auto& f) { Put32(f, 0x64, 2); }},
      {"practice stage 0", [](auto& f) { Put32(f, 0x64, 1); Put32(f, 0x40, 0); }},
      {"name glyph 96", [](auto& f) { Put32(f, 0x08 + 4 * 5, 96); }},
      {"name glyph -1", [](auto& f) { Put32(f, 0x08, -1); }},
  };
  // Each case starts from a header that differs from the file's (score 1) and from three records,
  // so any partial load would show in the checks that follow.
  Replay_header other = Sample_header();
  other.score = 1;
  for (const Case& c : cases) {
    std::vector<uint8_t> file = good;
    c.damage(file);
    // Damaged files are fed through Load_demo, which reads from dat/demo_dat rather than
    // replay_dat.
    Write_file("dat/demo_dat/demo_02.tnd", file);
    r().header = other;
    r().record = Sample_records();
    EXPECT_FALSE(r().Load_demo(2)) << c.name;
    EXPECT_EQ(Header_bytes(r().header), Header_bytes(other)) << c.name;
    EXPECT_EQ(r().record.size(), 3u) << c.name;
  }
  // The good file itself loads, and so do the extreme headers the game can record.
  Write_file("dat/demo_dat/demo_02.tnd", good);
  EXPECT_TRUE(r().Load_demo(2));
  EXPECT_EQ(r().record.size(), 2u);
  // Boundary combinations that must load: all zero, a practice of stage 6 at difficulty 3, stage 8
  // at difficulty 6, and a practice of stage 7 at difficulty 4.
  for (auto [difficulty, stage, practice] : {std::tuple{0, 0, 0}, {3, 6, 1}, {6, 8, 0}, {4, 7, 1}}) {
    std::vector<uint8_t> file = good;
    Put32(file, 0x38, difficulty);
    Put32(file, 0x40, stage);
    Put32(file, 0x64, practice);
    Write_file("dat/demo_dat/demo_00.tnd", file);
    EXPECT_TRUE(r().Load_demo(0)) << difficulty << " " << stage << " " << practice;
  }
}

TEST_F(ReplayMainTest, HeaderFieldsAndRecordsSitAtTheirOffsets) {
  // Every field a value of its own, each byte distinct where the field allows it.
  Replay_header h;
  h.slot = 0x0A0B0C0D;
  h.score = 0x11121314;
  for (int i = 0; i < 12; ++i) h.name[i] = 40 + i;
  h.difficulty = 2;
  h.character = 1;
  h.stage = 4;
  h.seed = -0x21524111;  // 0xDEADBEEF
  for (int i = 0; i < 6; ++i) h.date[i] = 0x31323334 + 0x01010101 * i;
  h.reserved = 0x41424344;
  h.practice = 1;
  Replay_record rec;
  for (int k = 0; k < 16; ++k) rec.key[k] = k % 3 == 0 ? 1 : 0;
  rec.frame = 0x00654321;
  r().header = h;
  r().record = {rec};
  ASSERT_TRUE(r().Save(2));

  // 176 bytes, header plus one record, with every byte not set below left zero so a stray write
  // shows as a mismatch.
  std::vector<uint8_t> expected(108 + 68, 0);
  Put32(expected, 0x00, 0x0A0B0C0D);
  Put32(expected, 0x04, 0x11121314);
  for (int i = 0; i < 12; ++i) Put32(expected, 0x08 + 4 * i, 40 + i);
  Put32(expected, 0x38, 2);
  Put32(expected, 0x3C, 1);
  Put32(expected, 0x40, 4);
  Put32(expected, 0x44, -0x21524111);
  for (int i = 0; i < 6; ++i) Put32(expected, 0x48 + 4 * i, 0x31323334 + 0x01010101 * i);
  Put32(expected, 0x60, 0x41424344);
  Put32(expected, 0x64, 1);
  Put32(expected, 104, 1);  // the count
  for (int k = 0; k < 16; ++k) Put32(expected, 108 + 4 * k, k % 3 == 0 ? 1 : 0);
  // The frame is the record's last int32, after its 16 key ints at 108 to 171.
  Put32(expected, 108 + 64, 0x00654321);
  EXPECT_EQ(Read_file("replay_dat/rep_dat_02.tnd"), expected);

  // And read back field by field from those bytes.
  Write_file("replay_dat/rep_dat_02.tnd", expected);
  r().header = Replay_header{};
  ASSERT_TRUE(r().Load(2));
  const Replay_header& got = r().header;
  EXPECT_EQ(got.slot, 0x0A0B0C0D);
  EXPECT_EQ(got.score, 0x11121314);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(got.name[i], 40 + i);
  EXPECT_EQ(got.difficulty, 2);
  EXPECT_EQ(got.character, 1);
  EXPECT_EQ(got.stage, 4);
  EXPECT_EQ(got.seed, -0x21524111);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(got.date[i], 0x31323334 + 0x01010101 * i);
  EXPECT_EQ(got.reserved, 0x41424344);
  EXPECT_EQ(got.practice, 1);
  ASSERT_EQ(r().record.size(), 1u);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(r().record[0].key[k], k % 3 == 0 ? 1 : 0);
  EXPECT_EQ(r().record[0].frame, 0x00654321);
}

TEST_F(ReplayMainTest, OnlyThePracticeFlagsLowByteIsJudged) {
  struct Case {
    int32_t practice, stage;
    bool loads;
  };
  // Only the practice field's low byte is judged: low byte 0 loads with stage 0 or 6 whatever the
  // upper bytes hold, low byte 1 needs a nonzero stage, and low byte 2 is refused.
  const Case cases[] = {
      {0x00000100, 0, true},   // low byte 0: a run of the main game, all cleared
      {0x7FFFFF00, 6, true},
      {-0x000000FF, 3, true},  // 0xFFFFFF01: a practice of stage 3
      {0x12345601, 0, false},  // a practice must name its stage, whatever the upper bytes
      {0x00000102, 3, false},  // low byte 2
  };
  for (const Case& c : cases) {
    Replay_header h = Sample_header();
    h.practice = c.practice;
    h.stage = c.stage;
    // A zeroed 108-byte file, so its count stays 0 and it holds no records.
    std::vector<uint8_t> file(108, 0);
    Replay_header_to_bytes(h, file.data());
    Write_file("dat/demo_dat/demo_01.tnd", file);
    r().header = Replay_header{};
    EXPECT_EQ(r().Load_demo(1), c.loads) << std::hex << c.practice;
    if (c.loads) {
      // A loaded header keeps all 32 bits of the practice field, not just the judged low byte.
      EXPECT_EQ(r().header.practice, c.practice);
    }
  }
}

TEST_F(ReplayMainTest, AReplayThatIsNoRegularFileOrHugeIsRefusedWithNothingChanged) {
  // Every refusal must leave header and records as set and add exactly one debug line naming the
  // slot-9 path.
  auto expect_refused = [&](const std::string& what) {
    r().header = Sample_header();
    r().record = Sample_records();
    headless::ClearDebugLines();
    EXPECT_FALSE(r().Load(9)) << what;
    EXPECT_EQ(Header_bytes(r().header), Header_bytes(Sample_header())) << what;
    EXPECT_EQ(r().record.size(), 3u) << what;
    ASSERT_EQ(headless::DebugLines().size(), 1u) << what;
    EXPECT_NE(headless::DebugLines()[0].find(L"replay_dat/rep_dat_09.tnd"), std::wstring::npos) << what;
  };
  // Each kind of non-regular file from the support list is placed at the slot-9 path in turn.
  for (Special_file kind : kSpecial_files) {
    Make_special_file("replay_dat/rep_dat_09.tnd", kind);
    expect_refused(Name_of(kind));
  }
  std::filesystem::remove_all("replay_dat/rep_dat_09.tnd");
  // Sparse files of a few GiB: a good header with a count of 0, and one whose count matches the
  // length but is more than any run records.
  std::vector<uint8_t> head(108, 0);
  Replay_header_to_bytes(Sample_header(), head.data());
  // 3 << 30 bytes is 3 GiB; with count 0 the length disagrees with the header.
  Make_sparse_file("replay_dat/rep_dat_09.tnd", head, uint64_t(3) << 30);
  expect_refused("3 GiB, count 0");
  const int32_t count = 40000000;
  Put32(head, 104, count);
  // 108 + 40,000,000 × 68 = 2,720,000,108 bytes matches the count exactly, yet the load must still
  // be refused.
  Make_sparse_file("replay_dat/rep_dat_09.tnd", head, 108 + uint64_t(count) * 68);
  expect_refused("count 40,000,000 with its length");
}

TEST_F(ReplayMainTest, ASaveTheDiskCannotTakeKeepsTheRecordsAndTheOldFile) {
  r().header = Sample_header();
  r().record = Sample_records();
  ASSERT_TRUE(r().Save(5));
  const std::vector<uint8_t> before = Read_file("replay_dat/rep_dat_05.tnd");
  r().record.assign(100, Sample_records()[1]);
  {
    // A 1024-byte file size limit for this scope; the 100-record save needs 108 + 6800 = 6908
    // bytes, so the write cannot complete.
    File_size_limit limit(1024);
    EXPECT_FALSE(r().Save(5));
  }
  EXPECT_EQ(r().record.size(), 100u);
  EXPECT_EQ(Read_file("replay_dat/rep_dat_05.tnd"), before);
  // The folder still holds one entry, so the failed save leaves no partial or temporary file
  // behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("replay_dat"), {}), 1);
}

TEST_F(ReplayMainTest, AFailedSaveKeepsTheRecordsAndTheOldFile) {
  r().header = Sample_header();
  r().record = Sample_records();
  ASSERT_TRUE(r().Save(5));
  const std::vector<uint8_t> before = Read_file("replay_dat/rep_dat_05.tnd");
  ::chmod("replay_dat/rep_dat_05.tnd", 0444);
  r().record = Sample_records();
  r().record.pop_back();
  // The save fails and the two records stay in memory for another attempt.
  EXPECT_FALSE(r().Save(5));
  EXPECT_EQ(r().record.size(), 2u);
  EXPECT_EQ(Read_file("replay_dat/rep_dat_05.tnd"), before);
  // Another slot still takes it.
  EXPECT_TRUE(r().Save(6));
  // Only the save that succeeds, to slot 6, clears the records.
  EXPECT_TRUE(r().record.empty());
}

}  // namespace
