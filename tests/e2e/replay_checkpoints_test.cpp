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
    for (int f : frames) text += "hash " + std::to_string(f) + " 00000000000000" + std::to_string(f % 90 + 10) + "\n";
    return text;
  }
  TempDir dir_;
};

TEST_F(ReplayCheckpointsTest, WhatIsWrittenReadsBackTheSame) {
  Replay_checkpoints c;
  c.score = 8326005;
  c.stage = 2;
  c.last_frame = 1234;
  c.hashes = {{500, 0xa16d29fbee69947full}, {1000, 0x1f8bc05992d62e65ull}, {1234, 0x0000000000000001ull}};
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
      {"score 1\nstage 1\nhash 500 0000000000000001\n", ": no last_frame line"},
      {"stage 1\nlast_frame 500\nhash 500 0000000000000001\n", ": no score line"},
      {"score 1\nstage 1\nlast_frame 0\n", ": last_frame is no play frame"},
      {File_text(500, {500}) + "hash 1000 12\n", " line 5: not a checkpoint line: \"hash 1000 12\""},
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

TEST_F(ReplayCheckpointsTest, AMissingFileIsRefusedNamingIt) {
  std::string why;
  EXPECT_FALSE(Read_checkpoints(dir_.File("none.txt"), why));
  EXPECT_EQ(why, dir_.File("none.txt") + ": cannot be read");
}

}  // namespace
