// The stored replays' checkpoint files: what the reader takes and what it refuses, with the line
// that says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/replay_checkpoints.h"
#include "support/temp_dir.h"

namespace {

class ReplayCheckpointsTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& text) {
    return dir_.Write("run.txt", std::vector<uint8_t>(text.begin(), text.end()));
  }
  // A file of a run that ends at `last_frame`, with a hash at each of `frames`.
  static std::string File_text(int last_frame, const std::vector<int>& frames) {
    std::string text = "score 1200\nstage 3\nlast_frame " + std::to_string(last_frame) + "\n";
    for (int f : frames)
      text += "hash " + std::to_string(f) + " 00000000000000" + std::to_string(f % 90 + 10) + " 0123456789abcdef fedcba9876543210\n";
    return text;
  }
  TempDir dir_;
};

TEST_F(ReplayCheckpointsTest, WhatIsWrittenReadsBackTheSame) {
  Replay_checkpoints c;
  c.score = 8326005;
  c.stage = 2;
  c.last_frame = 1234;
  c.hashes = {{500, {0xa16d29fbee69947full, 0x0000000000000002ull, 0x8000000000000000ull}},
              {1000, {0x1f8bc05992d62e65ull, 0x94e1c3f4d5a6b7c8ull, 0x0000000000000003ull}},
              {1234, {0x0000000000000001ull, 0xffffffffffffffffull, 0x5a5a5a5a5a5a5a5aull}}};
  const std::string path = dir_.File("written.txt");
  ASSERT_TRUE(Write_checkpoints(path, c));
  std::string why;
  const auto read = Read_checkpoints(path, why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->hashes, c.hashes);
  EXPECT_EQ(read->score, c.score);
  EXPECT_EQ(read->stage, c.stage);
  EXPECT_EQ(read->last_frame, c.last_frame);
}

// A file must hold a hash at every multiple of 500 play frames up to its last, and at its last: a
// trimmed one would compare fewer checkpoints and pass.
TEST_F(ReplayCheckpointsTest, AFileLackingAnyCheckpointIsRefusedNamingItAndTheFrame) {
  const struct {
    std::string text;
    std::string why;  // after the file's path; empty when the file reads
  } cases[] = {
      {File_text(1700, {500, 1000, 1500, 1700}), ""},
      {File_text(1500, {500, 1000, 1500}), ""},
      {File_text(300, {300}), ""},
      {File_text(1700, {500, 1500, 1700}), ": no hash at play frame 1000"},
      {File_text(1700, {1000, 1500, 1700}), ": no hash at play frame 500"},
      {File_text(1700, {500, 1000, 1500}), ": no hash at play frame 1700, the last"},
      {File_text(1500, {500, 1000}), ": no hash at play frame 1500, the last"},
      {File_text(300, {}), ": no hash at play frame 300, the last"},
      {"score 1\nstage 1\nhash 500 0000000000000001 0000000000000001 0000000000000001\n", ": no last_frame line"},
      {"stage 1\nlast_frame 500\nhash 500 0000000000000001 0000000000000001 0000000000000001\n", ": no score line"},
      {"score 1\nstage 1\nlast_frame 0\n", ": last_frame is no play frame"},
      {"score 1\nstage 1\nlast_frame 500\nhash 500 0000000000000001\n",
       " line 4: a hash line without the draw column"},
      {"score 1\nstage 1\nlast_frame 500\nhash 500 0000000000000001 0000000000000001\n",
       " line 4: a hash line without the sound column"},
      {File_text(500, {500}) + "hash 1000 12 0000000000000001 0000000000000001\n",
       " line 5: not a checkpoint line: \"hash 1000 12 0000000000000001 0000000000000001\""},
      {File_text(500, {500}) + "hash 1000 000000000000000g 0000000000000001 0000000000000001\n",
       " line 5: not a checkpoint line: \"hash 1000 000000000000000g 0000000000000001 0000000000000001\""},
      {File_text(500, {500}) + "hash 1000 0000000000000001 0000000000000001 00000000000000x1\n",
       " line 5: not a checkpoint line: \"hash 1000 0000000000000001 0000000000000001 00000000000000x1\""},
      {File_text(500, {500}) + "hash 1000 0000000000000001 0000000000000001 0000000000000001 1\n",
       " line 5: not a checkpoint line: \"hash 1000 0000000000000001 0000000000000001 0000000000000001 1\""},
      {File_text(500, {500}) + "frames 3\n", " line 5: not a checkpoint line: \"frames 3\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string path = Write(c.text);
    std::string why;
    const auto read = Read_checkpoints(path, why);
    EXPECT_EQ(read.has_value(), c.why.empty());
    EXPECT_EQ(read ? "" : why, c.why.empty() ? "" : path + c.why);
  }
}

// A playback that plays as stored but draws or sounds otherwise is reported at the first checkpoint
// whose record of that kind differs (or that it never reached), each kind on its own.
TEST_F(ReplayCheckpointsTest, ADrawingOrSoundDifferenceNamesTheFirstCheckpointWhereItDiffers) {
  Replay_checkpoints stored;
  stored.hashes = {{500, {1, 10, 100}}, {1000, {2, 20, 200}}, {1200, {3, 30, 300}}};
  const struct {
    std::map<int, uint64_t> record;
    std::string line;  // after "the <kind> differ first"
  } cases[] = {
      {{{500, 10}, {1000, 20}, {1200, 30}}, ""},
      {{{499, 7}, {500, 10}, {1000, 20}, {1199, 7}, {1200, 30}}, ""},
      {{{500, 10}, {1000, 21}, {1200, 31}}, " at the checkpoint of play frame 1000 (equal at play frame 500)"},
      {{{500, 10}, {1000, 20}, {1200, 29}}, " at the checkpoint of play frame 1200 (equal at play frame 1000)"},
      {{{500, 11}, {1000, 20}, {1200, 30}}, " at the checkpoint of play frame 500"},
      {{{500, 10}, {1200, 30}}, " at the checkpoint of play frame 1000 (equal at play frame 500)"},
  };
  for (const auto& c : cases) {
    for (const bool draws : {true, false}) {
      const std::string what = draws ? "draws" : "sounds", other = draws ? "sounds" : "draws";
      SCOPED_TRACE(what + c.line);
      // The kind under test as the case has it (the sounds' stored hashes are ten times the draws'),
      // the other kind as stored.
      Run_outcome played;
      for (const auto& [frame, hash] : c.record) (draws ? played.draws : played.sounds)[frame] = draws ? hash : hash * 10;
      for (const auto& [frame, hash] : stored.hashes) (draws ? played.sounds : played.draws)[frame] = draws ? hash.sounds : hash.draws;
      EXPECT_EQ(First_record_difference(stored, played, what),
                c.line.empty() ? "" : "the " + what + " differ first" + c.line + "; play is the same at every checkpoint");
      EXPECT_EQ(First_record_difference(stored, played, other), "");
    }
  }
}

TEST_F(ReplayCheckpointsTest, AMissingFileIsRefusedNamingIt) {
  std::string why;
  EXPECT_FALSE(Read_checkpoints(dir_.File("none.txt"), why));
  EXPECT_EQ(why, dir_.File("none.txt") + ": cannot be read");
}

}  // namespace
