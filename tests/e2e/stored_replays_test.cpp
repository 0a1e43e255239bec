// The stored replays (tests/replays/): runs recorded once with the scripted player and its hand,
// each beside the checkpoints it passed. Every build must play each one, loaded by the game's own
// replay loader, to the same state at every checkpoint: a build that does not breaks the replays
// players have saved and the title's demonstrations. Each checkpoint also holds a hash of every
// draw and one of every sound call the playback made since the checkpoint before, so that a change
// of drawing or of sound fails as well: once play is found the same, with a line naming the run and
// the first checkpoint whose draws (sounds) differ. A drawing or sound difference is not a change of
// play: saved replays still play as they did. `make record-replays` records the set again, for a
// change of play that is meant, and the same way for a change of drawing or sound that is meant.
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "e2e/full_run_fixture.h"
#include "e2e/gzip_file.h"
#include "e2e/replay_checkpoints.h"
#include "e2e/stored_runs.h"
#include "shell/disk_file.h"
#include "shell/load_main.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "support/fresh_clear_screen.h"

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
  // The replay in slot 1 played back with its draws hashed, from the same start wherever it runs:
  // a kit just started (a run leaves the kit's drawing state as it drew last: the camera, the fog),
  // the pictures the boot scene loads for the whole game loaded anew (a run draws its bullets,
  // effects and items with them; an earlier test's boot leaves their handles stale, and a stale
  // number can come to name another picture), and a fresh save (a recording leaves its score among
  // the high scores, and the board shows the highest).
  Run_outcome Play_back_from_a_fresh_start(int frame_limit) {
    ShutdownKit();
    EXPECT_EQ(StartupKit(), 0);
    Load_Main::Get_instance().Load_bullet_graph();
    Effect_main::Get_instance().Load();
    Item_main::Get_instance().Load();
    SAVE_dat::Get_instance().Init();
    Fresh_clear_screen();
    return Play_back(1, frame_limit, true);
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
  const Run_outcome played = Play_back_from_a_fresh_start(stored->last_frame + kRun_on_frames);
  Print("stored " + name, played);
  const std::string difference = First_difference(*stored, played);
  ASSERT_TRUE(difference.empty()) << "stored run " << name << ": " << difference;
  if (GetParam().shatters_the_field) {
    EXPECT_GT(played.shattered_field_passes, 0) << "stored run " << name << ": the playback never drew the shattered field";
  }
  for (const char* what : {"draws", "sounds"}) {
    const std::string differs = First_record_difference(*stored, played, what);
    EXPECT_TRUE(differs.empty()) << "stored run " << name << ": " << differs;
  }
}

// Not a test: `make record-replays` runs it to record the set again. A run goes into the set only
// once its own playback has been equal on every play frame, and a second playback has drawn and
// sounded as the first at every checkpoint (a draw that is not deterministic is found here, not in a later test).
// The draws are a playback's: the recording draws no replay caption and waits for the shot key
// between stages, and a playback does neither.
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
  const Run_outcome played = Play_back_from_a_fresh_start(std::numeric_limits<int>::max());
  Expect_equal_runs(recorded, played);
  if (HasFailure()) return;
  const Replay_checkpoints checkpoints = Checkpoints_of(played);
  const Run_outcome again = Play_back_from_a_fresh_start(std::numeric_limits<int>::max());
  for (const char* what : {"draws", "sounds"}) {
    const std::string differs = First_record_difference(checkpoints, again, what);
    ASSERT_TRUE(differs.empty()) << "run " << name << ", played back twice: " << differs;
  }
  ASSERT_TRUE(Write_gzip_file(Stored_path(name, ".tnd.gz"), bytes));
  ASSERT_TRUE(Write_checkpoints(Stored_path(name, ".txt"), checkpoints));
}

INSTANTIATE_TEST_SUITE_P(StoredReplays, StoredReplayTest, ::testing::ValuesIn(Stored_runs()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
