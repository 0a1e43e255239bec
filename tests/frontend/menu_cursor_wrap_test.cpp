// Every front-end list whose cursor wraps, walked once round each way through the scene harness:
// back from the first entry to the last, on from the last to the first, and every step with the
// move sound.
#include <functional>
#include <tuple>
#include <utility>
#include <string>
#include <vector>

#include "frontend/char_sel.h"
#include "frontend/config.h"
#include "frontend/menu.h"
#include "frontend/music_room.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "platform/input.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"

namespace {

// Fixture for the wrap walk: a table of lists, each one a Case, and Walk, which builds the case's
// scene, brings its list up and steps the cursor round it, checking the position and the move
// sound on every step.
class MenuCursorWrapTest : public SceneTest {
 protected:
  struct Case {
    const char* what;
    Scene_id scene;
    std::function<void()> set_up;  // save data and run parameters before the scene is built
    int ready;                     // passes until the scene reads keys
    std::vector<int> to_list;      // taps that bring the list up, its cursor on entry 0
    // Number of entries; the walk expects the cursor to take each value from 0 to size - 1 and to
    // wrap between 0 and size - 1.
    int size;
    // Keys that move the cursor on and back; horizontal lists such as the name grid columns use
    // right and left.
    int next, previous;
    // Reads the list's cursor from the built scene, so one walk serves every scene type.
    std::function<int(MenuCursorWrapTest&)> cursor;
  };


 public:
  // Public because the cursor readers call it through a MenuCursorWrapTest reference from the test
  // body, a derived class, which C++ does not allow for a protected member.
  template <class T>
  T& scene() {
    return *scene_->Scene<T>();
  }

 protected:

  // One tap; the cursor and whether the move sound was asked for on the pressed pass.
  std::pair<int, bool> Step(Scene_harness& h, const Case& c, int key) {
    // Press pass: the sound is checked on this same pass because the move and its sound happen
    // when the key goes down.
    h.Pass({key});
    const bool sounded = h.Sounded(Se_id::Cursor_00);
    // Cursor read after the press and before the release, so the value is the one the press
    // produced.
    const int at = c.cursor(*this);
    // A keyless pass releases the key, so the next press is a new tap and not a held key, which
    // would repeat on its own schedule.
    h.Pass();
    return {at, sounded};
  }

  // Resets save data and the run flags before each case so one case's set-up (extra, practice,
  // rank entry, save mode) cannot reach the next; set_up runs after the reset and before the scene
  // is built.
  void Walk(const Case& c) {
    SCOPED_TRACE(c.what);
    SAVE_dat::Get_instance().Init();
    STG_set& set = STG_set::Get_instance();
    set.extra = set.practice = set.rank_entry = false;
    set.replay_room_mode = Replay_room_mode::Browse;
    if (c.set_up) c.set_up();
    Scene_harness& h = Make_scene_harness(c.scene);
    // Waits out the intro or fade-in, during which keys are not read, then taps into the list.
    h.Passes(c.ready);
    for (int key : c.to_list) h.Tap(key);
    // Stops the case if the list does not start at entry 0, since every expected position below
    // counts from 0.
    ASSERT_EQ(c.cursor(*this), 0);

    // The wrap itself first: back from 0 lands on size - 1, then on from there returns to 0.
    auto [at, sounded] = Step(h, c, c.previous);
    EXPECT_EQ(at, c.size - 1) << "back from the first entry";
    EXPECT_TRUE(sounded);
    std::tie(at, sounded) = Step(h, c, c.next);
    EXPECT_EQ(at, 0) << "on from the last entry";
    EXPECT_TRUE(sounded);
    // A full lap forward: after step k the cursor is at k % size, so with size 3 it reads 1, 2, 0.
    for (int k = 1; k <= c.size; ++k) {
      std::tie(at, sounded) = Step(h, c, c.next);
      ASSERT_EQ(at, k % c.size) << "on, step " << k;
      ASSERT_TRUE(sounded) << "on, step " << k;
    }
    // A full lap back: after step k the cursor is at (size - k) % size, so with size 3 it reads 2,
    // 1, 0.
    for (int k = 1; k <= c.size; ++k) {
      std::tie(at, sounded) = Step(h, c, c.previous);
      ASSERT_EQ(at, (c.size - k) % c.size) << "back, step " << k;
      ASSERT_TRUE(sounded) << "back, step " << k;
    }
  }
};

TEST_F(MenuCursorWrapTest, EveryWrappingListWrapsBothWaysWithTheMoveSound) {
  Save_image& save = SAVE_dat::Get_instance().data;
  STG_set& set = STG_set::Get_instance();
  const auto extra_run = [&set] { set.extra = true; };
  // Opens four stages in the save data; the practice stage case expects a list of exactly four.
  const auto practice_four_stages = [&set, &save] {
    set.practice = true;
    for (int s = 0; s < 4; ++s) save.stage_open[0][0][s] = 1;
  };
  // Hands Replay_main a run of one record and puts the room in Save mode, which the slot choice
  // and name grid cases need.
  const auto run_to_save = [] {
    Replay_main& replay = Replay_main::Get_instance();
    replay.header = Replay_header{};
    replay.record.assign(1, Replay_record{});
    STG_set::Get_instance().replay_room_mode = Replay_room_mode::Save;
  };
  // A rank entry with the largest nine-digit score, for the ranking cases that walk its name grid.
  const auto placed_score = [&set] {
    set.rank_entry = true;
    set.rank_character = 0;
    set.rank_difficulty = 0;
    set.rank_score = 999999999;
    set.rank_stage = 2;
  };
  // One reader per list; each returns the cursor field of the scene it belongs to.
  const auto menu = [](MenuCursorWrapTest& t) { return t.scene<Menu>().cursor; };
  const auto option = [](MenuCursorWrapTest& t) { return int(t.scene<Char_sel>().option); };
  const auto difficulty = [](MenuCursorWrapTest& t) { return t.scene<Char_sel>().diff_cursor; };
  const auto character = [](MenuCursorWrapTest& t) { return t.scene<Char_sel>().char_cursor; };
  const auto stage = [](MenuCursorWrapTest& t) { return t.scene<Char_sel>().stage_cursor; };
  const auto config_row = [](MenuCursorWrapTest& t) { return t.scene<Config>().cursor; };
  const auto key_row = [](MenuCursorWrapTest& t) { return t.scene<Config>().key_cursor; };
  const auto slot = [](MenuCursorWrapTest& t) { return t.scene<ReplayRoom>().cursor; };
  const auto name_row = [](MenuCursorWrapTest& t) { return t.scene<ReplayRoom>().name.row; };
  const auto name_column = [](MenuCursorWrapTest& t) { return t.scene<ReplayRoom>().name.column; };
  const auto track = [](MenuCursorWrapTest& t) { return t.scene<Music_room>().cursor; };
  const auto page_difficulty = [](MenuCursorWrapTest& t) { return t.scene<Result>().page_difficulty; };
  const auto page_character = [](MenuCursorWrapTest& t) { return t.scene<Result>().page_character; };
  const auto grid_row = [](MenuCursorWrapTest& t) { return t.scene<Result>().grid.row; };
  const auto grid_column = [](MenuCursorWrapTest& t) { return t.scene<Result>().grid.column; };
  const int up = kKeyUp, down = kKeyDown, left = kKeyLeft, right = kKeyRight, shot = kKeyZ;

  // Title menu example: 49 passes and a tap put the key at intro frame 50, ending the intro with
  // the cursor on item 0. The extra-stage difficulty list has two entries, and three once
  // top_clear is set.
  const Case cases[] = {
      {"title menu", Scene_id::Menu, nullptr, 49, {kKeyLControl}, 8, down, up, menu},
      {"selection: the assist option", Scene_id::Char_sel, nullptr, 20, {}, 2, down, up, option},
      {"selection: main-game difficulty", Scene_id::Char_sel, nullptr, 20, {shot}, 4, down, up, difficulty},
      {"selection: extra-stage difficulty", Scene_id::Char_sel, extra_run, 20, {shot}, 2, down, up, difficulty},
      {"selection: extra-stage difficulty with the top clear", Scene_id::Char_sel,
       [&] { extra_run(), save.top_clear = 1; }, 20, {shot}, 3, down, up, difficulty},
      {"selection: character by right and left", Scene_id::Char_sel, nullptr, 20, {shot, shot}, 3, right, left,
       character},
      {"selection: character by down and up", Scene_id::Char_sel, nullptr, 20, {shot, shot}, 3, down, up, character},
      {"selection: practice stage, four open", Scene_id::Char_sel, practice_four_stages, 20, {shot, shot, shot}, 4,
       down, up, stage},
      {"configuration: main rows", Scene_id::Config, nullptr, 30, {}, 4, down, up, config_row},
      {"configuration: key rows", Scene_id::Config, nullptr, 30, {down, down, shot}, 6, down, up, key_row},
      {"replay room: browse list with EXIT", Scene_id::ReplayRoom, nullptr, 20, {}, 21, down, up, slot},
      {"replay room: slot choice", Scene_id::ReplayRoom, run_to_save, 20, {shot}, 20, down, up, slot},
      {"replay room: name grid rows", Scene_id::ReplayRoom, run_to_save, 20, {shot, shot}, 3, down, up, name_row},
      {"replay room: name grid columns", Scene_id::ReplayRoom, run_to_save, 20, {shot, shot}, 32, right, left,
       name_column},
      {"music room", Scene_id::Music_room, nullptr, 50, {}, 20, down, up, track},
      {"ranking: difficulty pages", Scene_id::Result, nullptr, 30, {}, 7, down, up, page_difficulty},
      {"ranking: character pages", Scene_id::Result, nullptr, 30, {}, 3, right, left, page_character},
      {"ranking: name grid rows", Scene_id::Result, placed_score, 30, {}, 3, down, up, grid_row},
      {"ranking: name grid columns", Scene_id::Result, placed_score, 30, {}, 32, right, left, grid_column},
  };
  // Each Walk builds its own harness, so the cases run one after another in a single test.
  for (const Case& c : cases) Walk(c);
}

}  // namespace
