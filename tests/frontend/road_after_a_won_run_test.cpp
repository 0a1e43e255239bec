// The road after a won run through the real scene table, from what the game hands over: the
// ending (Shot through its dialogue), the staff roll (Shot held), the name entry, the replay room
// (the run saved to slot 1 under a name), the announcements of a first clear on the top difficulty,
// and the title menu; the save file then holds the ranking entry and the unlock bytes, and slot 1
// the replay.
#include <vector>

#include "frontend/ed_main.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "frontend/staff_main.h"
#include "platform/input.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"

namespace {

class RoadAfterAWonRunTest : public SceneTest {};

TEST_F(RoadAfterAWonRunTest, EndingStaffRollNameEntryReplayRoomAnnouncementsTitle) {
  STG_set& set = STG_set::Get_instance();
  // As the game hands a won run over.
  set.character = 0, set.difficulty = 3;
  set.ending = 0, set.continued = false;
  set.rank_character = 0, set.rank_difficulty = 3, set.rank_score = 123456789, set.rank_stage = 0;
  set.clear_main = set.clear_top = true, set.clear_extra = false;
  set.replay_room_mode = 1;
  Replay_main& replay = Replay_main::Get_instance();
  replay.header = Replay_header{};
  replay.header.score = 123456789;
  replay.header.difficulty = 3;
  replay.header.seed = 777;
  replay.header.date[1] = 6, replay.header.date[2] = 30;
  replay.record.clear();
  for (int i = 0; i < 4; ++i) {
    Replay_record r;
    r.key[4] = 1;
    r.frame = 100 + i;
    replay.record.push_back(r);
  }
  const Replay_header run = replay.header;
  const std::vector<Replay_record> records = replay.record;
  Scene_harness& h = Make_scene_harness(Scene_id::ED_main, true);
  bool name_started = false, replay_name_started = false;
  for (int pass = 0; pass < 20000 && h.Last_built() != Scene_id::Menu; ++pass) {
    std::vector<int> keys;
    if (h.Scene<STAFF_main>()) {
      keys = {kKeyZ};
    } else if (Result* r = h.Scene<Result>(); r && r->fade_state == 2 && !name_started) {
      // Onto "A" (row 1, column 1); Shot then fills the name and ends it.
      h.Tap(kKeyDown);
      h.Tap(kKeyRight);
      name_started = true;
      continue;
    } else if (ReplayRoom* room = h.Scene<ReplayRoom>();
               room && room->save_step == ReplayRoom::kEnter_name && !replay_name_started) {
      // The replay's name the same way; Shot on slot 1 came before.
      h.Tap(kKeyDown);
      h.Tap(kKeyRight);
      replay_name_started = true;
      continue;
    } else if (pass % 2 == 0) {
      keys = {kKeyZ};
    }
    h.Pass(keys);
  }
  const std::vector<Scene_id> road = {Scene_id::STAFF_main, Scene_id::Result, Scene_id::ReplayRoom,
                                      Scene_id::Secret_mode, Scene_id::Menu};
  EXPECT_EQ(h.built, road);
  SAVE_dat::Get_instance().Init();
  ASSERT_TRUE(SAVE_dat::Get_instance().Load());
  const Save_image& save = SAVE_dat::Get_instance().data;
  EXPECT_EQ(save.score[3][0].score, 123456789);
  EXPECT_EQ(save.score[3][0].stage, 0);
  for (int k = 0; k < 8; ++k) EXPECT_EQ(save.score[3][0].name[k], 33) << k;
  EXPECT_EQ(save.extra_open, 1);
  EXPECT_EQ(save.char_clear[0], 1);
  EXPECT_EQ(save.top_clear, 1);
  // Slot 1 holds the run's replay under its name.
  ASSERT_TRUE(replay.Load(1));
  EXPECT_EQ(replay.header.slot, 1);
  EXPECT_EQ(replay.header.score, run.score);
  EXPECT_EQ(replay.header.difficulty, run.difficulty);
  EXPECT_EQ(replay.header.seed, run.seed);
  EXPECT_EQ(replay.header.date[2], run.date[2]);
  for (int k = 0; k < 12; ++k) EXPECT_EQ(replay.header.name[k], 33) << k;
  ASSERT_EQ(replay.record.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(replay.record[i].frame, records[i].frame) << i;
  set.clear_main = set.clear_top = false;
  set.replay_room_mode = 0;
}

}  // namespace
