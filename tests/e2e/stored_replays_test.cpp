// The stored replays (tests/replays/): runs recorded once with the scripted player and its hand,
// each beside the checkpoints it passed. Every build must play each one, loaded by the game's own
// replay loader, to the same state at every checkpoint: a build that does not breaks the replays
// players have saved and the title's demonstrations. `make record-replays` records the set again,
// for a change of play that is meant.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/full_run_fixture.h"
#include "e2e/gzip_file.h"
#include "e2e/replay_checkpoints.h"
#include "e2e/stored_runs.h"
#include "shell/disk_file.h"

namespace {

// How far a playback may go past the stored run's last play frame before it stops.
constexpr int kRun_on_frames = 1000;

class StoredReplayTest : public FullRunTest, public ::testing::WithParamInterface<Stored_run> {
 protected:
  static std::string Stored_path(const std::string& name, const char* extension) {
    return std::string(STORED_REPLAYS_DIR) + "/" + name + extension;
  }
  // The replay's file in slot 1 of the test's folder, where the replay room would load it.
  static bool Put_in_slot_1(const std::vector<uint8_t>& bytes) {
    Make_folder("replay_dat");
    return Write_disk_file(Replay_main::Slot_path(1), bytes.data(), bytes.size());
  }
};

TEST_P(StoredReplayTest, PlaysBackAsStored) {
  const std::string name = GetParam().name;
  std::string why;
  const auto stored = Read_checkpoints(Stored_path(name, ".txt"), why);
  ASSERT_TRUE(stored) << "stored run " << name << ": " << why;
  const auto replay = Read_gzip_file(Stored_path(name, ".tnd.gz"));
  ASSERT_TRUE(replay) << "stored run " << name << ": no readable replay";
  ASSERT_TRUE(Put_in_slot_1(*replay));
  const Run_outcome played = Play_back(1, stored->last_frame + kRun_on_frames);
  Print("stored " + name, played);
  const std::string difference = First_difference(*stored, played);
  EXPECT_TRUE(difference.empty()) << "stored run " << name << ": " << difference;
}

// Not a test: `make record-replays` runs it to record the set again. A run goes into the set only
// once its own playback has been equal on every play frame.
TEST_P(StoredReplayTest, DISABLED_Record) {
  const std::string name = GetParam().name;
  const Run_outcome recorded = Record_run(GetParam().params);
  Print("recorded " + name, recorded);
  const Replay_main& replay = Replay_main::Get_instance();
  ASSERT_EQ(replay.header.score, recorded.score) << "the run filled no replay header";
  Make_folder("replay_dat");
  ASSERT_TRUE(replay.Write(Replay_main::Slot_path(1)));
  std::ifstream file(Replay_main::Slot_path(1), std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  Expect_equal_runs(recorded, Play_back(1));
  if (HasFailure()) return;
  ASSERT_TRUE(Write_gzip_file(Stored_path(name, ".tnd.gz"), bytes));
  ASSERT_TRUE(Write_checkpoints(Stored_path(name, ".txt"), Checkpoints_of(recorded)));
}

INSTANTIATE_TEST_SUITE_P(StoredReplays, StoredReplayTest, ::testing::ValuesIn(Stored_runs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
