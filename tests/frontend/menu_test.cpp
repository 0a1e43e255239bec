// The title menu through the scene harness: key scripts, the idle demonstration start, the
// intro's draws and the list's caption tints.
#include "frontend/menu.h"

#include <cmath>
#include <vector>

#include "platform/input.h"
#include "platform/time_random.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "support/scene_fixture.h"

namespace {

// Fixture for the title menu scene; Menu_on_list gives each test a menu already past its intro.
class MenuTest : public SceneTest {
 protected:
  // A menu past its intro (a key at intro frame 50), with the list on item 0.
  Scene_harness& Menu_on_list() {
    Scene_harness& h = Make_scene_harness(Scene_id::Menu);
    // Forty-nine empty passes, so the tap below falls on intro frame 50, the first frame on which
    // a key ends the intro.
    h.Passes(49);
    h.Tap(kKeyLControl);
    EXPECT_EQ(h.Scene<Menu>()->intro_active, 0);
    return h;
  }
  // The live Menu of the harness last built.
  Menu& menu() { return *scene_->Scene<Menu>(); }
};

// Each case builds a fresh menu and runs it until intro_active drops, at most 400 passes.
TEST_F(MenuTest, TheIntroEndsOnAKeyFromFrame50OrByItselfAt350AndStartsTheTitleMusic) {
  struct Case {
    const char* what;
    bool demo;
    int key_at;  // intro frame of the key, 0 for none
    int ends_at;
    bool music;  // the title track plays when the intro ends
  };
  const Case cases[] = {
      {"a key at 49 does nothing, again at 51 ends it", false, 49, 51, true},
      {"a key at 50 ends it with the music", false, 50, 50, true},
      {"after a demonstration: no music", true, 50, 50, false},
      {"no key: the music at 110, the end at 350", false, 0, 350, true},
  };
  for (const Case& c : cases) {
    STG_set::Get_instance().demo = c.demo;
    // The sound singleton keeps its track between cases, so each case starts with no track playing
    // (current_bgm -1).
    Sound_control::Get_instance().Stop_bgm();
    Scene_harness& h = Make_scene_harness(Scene_id::Menu);
    // The loop stops on the pass the intro ends, so intro_frame then holds the frame it ended on.
    for (int t = 1; t <= 400 && menu().intro_active; ++t) {
      // The key_at 49 case also presses at 51, leaving frame 50 keyless; it expects the intro to
      // end at 51.
      const bool key = t == c.key_at || (c.key_at == 49 && t == 51);
      h.Pass(key ? std::vector<int>{kKeyZ} : std::vector<int>{});
      // With no key the title track is still absent at pass 109 and playing at pass 110.
      if (c.key_at == 0 && t == 109) {
        EXPECT_EQ(Sound_control::Get_instance().current_bgm, -1) << c.what;
      }
      if (c.key_at == 0 && t == 110) {
        EXPECT_EQ(Sound_control::Get_instance().current_bgm, 0) << c.what;
      }
    }
    EXPECT_EQ(menu().intro_frame, c.ends_at) << c.what;
    EXPECT_EQ(Sound_control::Get_instance().current_bgm, c.music ? 0 : -1) << c.what;
    EXPECT_EQ(menu().cursor, 0) << c.what << ": the key that ends the intro does not act on the list";
    EXPECT_FALSE(menu().fading) << c.what;
    // idle equals the end frame, so the count ran through the whole intro untouched by its keys.
    EXPECT_EQ(menu().idle, c.ends_at) << c.what << ": keys in the intro do not reset the idle count";
  }
}

TEST_F(MenuTest, ListKeysMoveDecideAndCancel) {
  Scene_harness& h = Menu_on_list();
  // Down held: moves on hold counts 1, 30, 40.
  std::vector<int> moved_at;
  // Down held for 45 passes: one move on the press, the next after 29 more passes, then one every
  // 10, giving 1, 30 and 40.
  for (int n = 1; n <= 45; ++n) {
    const int before = menu().cursor;
    h.Pass({kKeyDown});
    if (menu().cursor != before) {
      moved_at.push_back(n);
      EXPECT_TRUE(h.Sounded(Se_id::Cursor_00));
    }
  }
  EXPECT_EQ(moved_at, (std::vector<int>{1, 30, 40}));
  // The last move was at pass 40; five more passes leave the idle count at 6.
  EXPECT_EQ(menu().idle, 6) << "the idle count starts again at each move";
  // Release so the Up taps below start fresh instead of continuing the hold.
  h.Pass();
  // Up to item 1 (locked): the cursor rests there, Shot does nothing, silently.
  h.Tap(kKeyUp);
  h.Tap(kKeyUp);
  ASSERT_EQ(menu().cursor, 1);
  h.Pass({kKeyZ});
  EXPECT_TRUE(h.sounds.empty());
  EXPECT_FALSE(menu().fading);
  h.Pass();
  // Bomb: to Quit; Bomb again: out at once.
  h.Pass({kKeyX});
  EXPECT_EQ(menu().cursor, 7);
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  h.Pass();
  // Pause on Quit leaves without a fade: Exit is built on the next pass.
  h.Pass({kKeyEscape});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  h.Pass();
  EXPECT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Exit}));
}

TEST_F(MenuTest, ShotWithBombOnStartDecidesStartAndIgnoresTheCancel) {
  Scene_harness& h = Menu_on_list();
  // Shot and Bomb together: the decide sound plays, the cancel does not, and the cursor stays on
  // Start.
  h.Pass({kKeyZ, kKeyX});
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_01));
  EXPECT_FALSE(h.Sounded(Se_id::Cursor_03));
  EXPECT_EQ(menu().cursor, 0);
  // Twenty-nine more passes after the press reach fade frame 30 with nothing built; the scene
  // change comes on the pass after.
  h.Passes(29, {kKeyZ, kKeyX});
  EXPECT_TRUE(h.built.empty());
  h.Pass();
  EXPECT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Char_sel}));
}

// Each item after its 30 fade frames: the run parameters written and the scene.
TEST_F(MenuTest, EachItemWritesItsRunParametersAndChangesSceneAfterTheFade) {
  struct Case {
    int item;
    Scene_id scene;
    int practice, extra, record, play;  // -1: not written
  };
  const Case cases[] = {
      {0, Scene_id::Char_sel, 0, 0, 1, 0},    {1, Scene_id::Char_sel, 0, 1, 1, 0},
      {2, Scene_id::Char_sel, 1, 0, 1, 0},    {3, Scene_id::ReplayRoom, 0, 0, 0, 1},
      {4, Scene_id::Music_room, -1, -1, -1, -1}, {5, Scene_id::Result, -1, -1, -1, -1},
      {6, Scene_id::Config, -1, -1, -1, -1},  {7, Scene_id::Exit, -1, -1, -1, -1},
  };
  // With the extra stage open, item 1 can be decided.
  SAVE_dat::Get_instance().data.extra_open = 1;
  for (const Case& c : cases) {
    STG_set& set = STG_set::Get_instance();
    Scene_harness& h = Menu_on_list();
    for (int i = 0; i < c.item; ++i) h.Tap(kKeyDown);
    // Values no item writes, so that a write shows.
    set.practice = set.extra = set.replay_play = set.demo = set.rank_entry = true;
    set.replay_record = false;
    // A mode value that no item writes; only item 3 writes one, 0.
    set.replay_room_mode = 5;
    h.Pass({kKeyZ});
    ASSERT_TRUE(menu().fading) << c.item;
    // set.demo is still set at fade frame 29 and cleared on frame 30, one pass before the new
    // scene is built.
    h.Passes(28);
    EXPECT_TRUE(set.demo) << c.item;
    h.Pass();
    EXPECT_EQ(menu().fade_frame, 30);
    EXPECT_FALSE(set.demo) << c.item;
    h.Pass();
    EXPECT_EQ(h.built, (std::vector<Scene_id>{c.scene})) << c.item;
    // For -1 the field must still hold the value planted before Shot; for example replay_record
    // was planted false, so an item that does not write it must leave it false.
    auto flag = [](int expected, bool actual, bool unchanged) { return expected < 0 ? actual == unchanged : actual == (expected == 1); };
    EXPECT_TRUE(flag(c.practice, set.practice, true)) << c.item;
    EXPECT_TRUE(flag(c.extra, set.extra, true)) << c.item;
    EXPECT_TRUE(flag(c.record, set.replay_record, false)) << c.item;
    EXPECT_TRUE(flag(c.play, set.replay_play, true)) << c.item;
    EXPECT_EQ(set.replay_room_mode, c.item == 3 ? 0 : 5) << c.item;
    // Every item but 5 clears rank_entry.
    EXPECT_EQ(set.rank_entry, c.item != 5) << c.item;
  }
}

TEST(MenuDemoPick, TheDrawPicksTheDemonstration) {
  // Pairs of draw and demonstration: 0 and 9999 give 0, 10000 gives 1, and 29999 and 30000 both
  // give 2.
  const int draws[][2] = {{0, 0}, {9999, 0}, {10000, 1}, {29999, 2}, {30000, 2}};
  for (const auto& d : draws) EXPECT_EQ(Menu::Demo_of_draw(d[0]), d[1]) << d[0];
}

// Adds demonstration files and a helper that leaves the list alone until the idle count reaches
// 1000.
class MenuDemoTest : public MenuTest {
 protected:
  // All three demonstration files, from a header (identified by their seeds 100 + n), or bytes.
  void Write_demos(const Replay_header& header) {
    Own_folder("dat");
    Replay_main& replay = Replay_main::Get_instance();
    std::filesystem::create_directories("dat/demo_dat");
    for (int n = 0; n < 3; ++n) {
      replay.header = header;
      // Seeds 100, 101 and 102 mark which file was played: the test later finds the seed of the
      // one chosen in set.seed.
      replay.header.seed = 100 + n;
      replay.record.assign(3, Replay_record{});
      ASSERT_TRUE(replay.Write(Replay_main::Demo_path(n)));
    }
    // Clears the singleton so the written run does not stay behind for the menu or later tests.
    replay.header = Replay_header{};
    replay.record.clear();
  }
  // Passes of a list left alone until the idle count reaches 1000, the last with draws.
  void Idle_to_1000(Scene_harness& h) {
    while (menu().idle < 999) h.Pass();
    h.Pass({}, true);
  }
};

TEST_F(MenuDemoTest, AnIdleListStartsTheDrawnDemonstrationAtExactly1000) {
  Replay_header header;
  header.difficulty = 2, header.character = 1, header.stage = 3, header.practice = 0x101;  // practice (low byte)
  Write_demos(header);
  Scene_harness& h = Menu_on_list();
  STG_set& set = STG_set::Get_instance();
  // Flags planted so the test can see that starting a demonstration clears them.
  set.assist_mode = set.extra = set.replay_record = true;
  while (menu().idle < 999) h.Pass();
  ASSERT_TRUE(h.built.empty());
  // The draw the menu will make.
  SeedRandom(4242);
  const int expected = Menu::Demo_of_draw(RandomUpTo(30000));
  SeedRandom(4242);
  // Idle reaches 1000 on this pass, and Game is built on the next.
  h.Pass();
  EXPECT_EQ(menu().idle, 1000);
  h.Pass();
  ASSERT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Game}));
  EXPECT_EQ(set.seed, 100 + expected);
  EXPECT_TRUE(set.demo && set.replay_play && set.practice);
  EXPECT_FALSE(set.assist_mode || set.extra || set.replay_record);
  EXPECT_EQ(set.difficulty, 2);
  EXPECT_EQ(set.character, 1);
  EXPECT_EQ(set.stage, 3);
}

// A demonstration the menu cannot play as recorded starts nothing: no run parameters, no scene,
// and the idle count starts again (no black overlay).
TEST_F(MenuDemoTest, AMissingDamagedOrExtraDifficultyDemonstrationStartsNothing) {
  struct Case {
    const char* what;
    int difficulty;
    int character;
    bool write;
  };
  // Missing: no files are written. Damaged: character -1. Extra difficulty: difficulty 5, which
  // the case name calls an extra-stage difficulty.
  const Case cases[] = {{"missing", 1, 0, false}, {"damaged", 1, -1, true}, {"extra difficulty", 5, 0, true}};
  for (const Case& c : cases) {
    if (c.write) {
      Replay_header header;
      header.difficulty = c.difficulty, header.character = c.character, header.stage = 7;
      Write_demos(header);
    }
    Scene_harness& h = Menu_on_list();
    STG_set& set = STG_set::Get_instance();
    set.seed = 77;
    Idle_to_1000(h);
    // The count has started again instead of handing over to a demonstration.
    EXPECT_EQ(menu().idle, 0) << c.what;
    h.Pass({}, true);
    EXPECT_TRUE(h.built.empty()) << c.what;
    EXPECT_EQ(set.seed, 77) << c.what;
    EXPECT_FALSE(set.demo) << c.what;
    EXPECT_TRUE(h.Draws("DrawRectangle").empty()) << c.what << ": no overlay";
    // Removes the files this case wrote and points dat back at the shared data, so the next case
    // and later tests start from it.
    std::filesystem::remove_all("dat");
    std::filesystem::create_directory_symlink(std::filesystem::path(RunTest::Shared_data()) / "dat", "dat");
  }
}

// The intro's draws at chosen frames: each picture's alpha, place, scale and the mask's border.
TEST_F(MenuTest, TheIntroBuildsTheTitlePicture) {
  Scene_harness& h = Make_scene_harness(Scene_id::Menu);
  const Menu& m = menu();
  // Alpha of a handle's first draw: -1 if not drawn, 255 when blend_mode is 0, else blend_param.
  auto alpha_of = [&h](int handle) {
    const auto d = h.Draws_of(handle);
    return d.empty() ? -1 : (d[0].blend_mode == 0 ? 255 : d[0].blend_param);
  };
  for (int t = 1; t <= 300; ++t) {
    const bool look = t == 1 || t == 100 || t == 150 || t == 199 || t == 200 || t == 225 || t == 275 || t == 300;
    h.Pass({}, look);
    if (!look) continue;
    SCOPED_TRACE(t);
    // title[0] rises 5.1 per frame and is full by frame 50; title[1] rises 2.55 per frame and is
    // full at frame 100.
    EXPECT_EQ(alpha_of(m.title[0]), t < 100 ? static_cast<int>(t * 5.1) : 255);
    EXPECT_EQ(alpha_of(m.title[1]), t < 100 ? static_cast<int>(t * 2.55) : 255);
    // title[3] appears at 150 and is full at 250; title[7] appears at 200 and is full at 300.
    EXPECT_EQ(alpha_of(m.title[3]), t < 150 ? -1 : t < 250 ? static_cast<int>((t - 150) * 2.55) : 255);
    EXPECT_EQ(alpha_of(m.title[7]), t < 200 ? -1 : t < 300 ? static_cast<int>((t - 200) * 2.55) : 255);
    const auto logo = h.Draws_of(m.title[2]);
    if (t < 100) {
      EXPECT_TRUE(logo.empty());
    } else {
      ASSERT_EQ(logo.size(), 1u);
      EXPECT_EQ(logo[0].op, t < 200 ? "DrawImageThroughWipeMask" : "DrawImageAt");
      if (t < 200) {
        // The wipe value falls 3 per frame: 255 at frame 100, 0 at 185, -42 at 199.
        EXPECT_EQ(logo[0].args[3], (185 - t) * 3);
      }
      EXPECT_EQ(logo[0].args[0], 50);
    }
    const auto emblem = h.Draws_of(m.title[6]);
    if (t < 200) {
      EXPECT_TRUE(emblem.empty());
    } else {
      ASSERT_EQ(emblem.size(), 1u);
      // The emblem grows 0.08 per frame to scale 2 at frame 225, shrinks 0.04 per frame to 1 at
      // 250, and turns 0.32π per frame until then; at 225 the angle is 8π.
      const double scale = t < 225 ? (t - 200) * 0.08 : t < 250 ? 2 - (t - 225) * 0.04 : 1;
      const double angle = t < 250 ? (t - 200) * 0.32 * 3.141592653589 : 0;
      EXPECT_DOUBLE_EQ(emblem[0].args[2], scale);
      EXPECT_DOUBLE_EQ(emblem[0].args[3], angle);
      EXPECT_EQ(emblem[0].args[0], 450);
    }
    const auto start = h.Draws_of(m.caption[0]);
    if (t < 250) {
      EXPECT_TRUE(start.empty());
    } else {
      ASSERT_EQ(start.size(), 1u);
      // Start slides in 6 per frame: x 131 at frame 250 and 431 from frame 300 on.
      EXPECT_EQ(start[0].args[0], 361 + 70 + (t < 300 ? (t - 250) * 6 - 300 : 0));
      EXPECT_EQ(alpha_of(m.caption[0]), t < 300 ? static_cast<int>((t - 250) * 5.1) : 255);
      EXPECT_EQ(start[0].tint[0], 0) << "captions are black in the intro";
    }
    const auto covers = h.Draws("DrawRectangle");
    // One cover rectangle is drawn only before frame 50; at frame 1 its alpha is 255 - 5.1, cut to
    // 249.
    EXPECT_EQ(covers.size(), t < 50 ? 1u : 0u);
    if (t == 1) {
      EXPECT_EQ(covers[0].blend_param, static_cast<int>(255 - 5.1));
    }
  }
}

TEST_F(MenuTest, TheListTintsItsCaptionsAndShowsTheVersion) {
  struct Case {
    bool extra_open;
    int cursor;
    int tint_0, tint_1, tint_2;  // red of items 0, 1, 2
  };
  // Red of items 0 to 2: 255 for the item under the cursor and 227 for the others, except item 1
  // while the extra stage is locked, which reads 0, or 150 when the cursor is on it.
  const Case cases[] = {{false, 0, 255, 0, 227}, {false, 1, 227, 150, 227}, {true, 1, 227, 255, 227}, {true, 2, 227, 227, 255}};
  for (const Case& c : cases) {
    SAVE_dat::Get_instance().data.extra_open = c.extra_open;
    Scene_harness& h = Menu_on_list();
    for (int i = 0; i < c.cursor; ++i) h.Tap(kKeyDown);
    h.Pass({}, true);
    const Menu& m = menu();
    EXPECT_EQ(h.Draws_of(m.caption[0])[0].tint[0], c.tint_0);
    EXPECT_EQ(h.Draws_of(m.caption[1])[0].tint[0], c.tint_1);
    EXPECT_EQ(h.Draws_of(m.caption[2])[0].tint[0], c.tint_2);
    // Green of item 2: 255 under the cursor, 163 otherwise.
    EXPECT_EQ(h.Draws_of(m.caption[2])[0].tint[1], c.tint_2 == 227 ? 163 : 255);
    const auto text = h.Draws("DrawFormattedTextWithFont");
    // Exactly one formatted text is drawn on the list, the version string.
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0].text, L"ver 1.20a");
  }
}

}  // namespace
