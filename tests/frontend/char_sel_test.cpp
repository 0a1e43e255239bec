// The selection through the scene harness: key scripts to run parameters and scenes, the seeds,
// the fades, the portrait slide and the practice panel.
#include "frontend/char_sel.h"

#include <string>
#include <vector>

#include "platform/input.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"

namespace {

class CharSelTest : public SceneTest {
 protected:
  // A selection past its 20-frame fade-in.
  Scene_harness& Selection() {
    Scene_harness& h = Make_scene_harness(Scene_id::Char_sel);
    h.Passes(20);
    EXPECT_FALSE(sel().fading);
    return h;
  }
  Char_sel& sel() { return *scene_->Scene<Char_sel>(); }
  // Taps each key of a script ('D' down, 'U' up, 'L' left, 'R' right, 'Z' shot, 'X' bomb, 'P' pause).
  void Keys(Scene_harness& h, const std::string& script) {
    for (char k : script) {
      const int key = k == 'D' ? kKeyDown : k == 'U' ? kKeyUp : k == 'L' ? kKeyLeft : k == 'R' ? kKeyRight
                      : k == 'Z' ? kKeyZ : k == 'X' ? kKeyX : kKeyEscape;
      h.Tap(key);
    }
  }
  Save_image& save() { return SAVE_dat::Get_instance().data; }
};

TEST_F(CharSelTest, KeyScriptsWriteTheRunAndStartTheGameOrGoBack) {
  struct Case {
    const char* what;
    bool extra, practice, top_clear, char1, char2;
    std::string keys;
    Scene_id scene;  // after the fade
    int difficulty, character, stage;
    bool assist;
  };
  const Case cases[] = {
      {"main run", false, false, false, false, false, "ZDZZ", Scene_id::Game, 1, 0, 1, false},
      {"main run, difficulty wraps up", false, false, false, true, false, "ZUZRZ", Scene_id::Game, 3, 1, 1, false},
      {"assist chosen", false, false, false, false, false, "DZZZ", Scene_id::Game, 0, 0, 1, true},
      {"extra run, two difficulties wrap", true, false, false, false, false, "ZDDDZZ", Scene_id::Game, 5, 0, 7, false},
      {"extra run with the top clear", true, false, true, false, true, "ZUZLZ", Scene_id::Game, 6, 2, 7, false},
      {"practice: stages 1-3 wrap", false, true, false, false, false, "ZZZDDDUZ", Scene_id::Game, 0, 0, 3, false},
      {"back through every stage", false, false, false, false, false, "ZZXPX", Scene_id::Menu, 0, 0, 1, false},
  };
  for (const Case& c : cases) {
    SAVE_dat::Get_instance().Init();
    save().top_clear = c.top_clear;
    save().char1_open = c.char1;
    save().char2_open = c.char2;
    for (uint8_t& k : save().char_clear) k = 1;
    for (int s = 0; s < 3; ++s) save().stage_open[0][0][s] = 1;
    STG_set& set = STG_set::Get_instance();
    set.extra = c.extra;
    set.practice = c.practice;
    set.assist_mode = false;
    set.stage = 1;
    set.difficulty = 0;
    set.character = 0;
    Scene_harness& h = Selection();
    Keys(h, c.keys);
    ASSERT_TRUE(sel().fading) << c.what;
    const int length = c.scene == Scene_id::Game ? 60 : 30;
    while (sel().fade_frame < length - 1) h.Pass();
    EXPECT_TRUE(h.built.empty()) << c.what;
    h.Pass();
    h.Pass();
    EXPECT_EQ(h.built, (std::vector<Scene_id>{c.scene})) << c.what;
    EXPECT_EQ(set.difficulty, c.difficulty) << c.what;
    EXPECT_EQ(set.character, c.character) << c.what;
    EXPECT_EQ(set.stage, c.stage) << c.what;
    EXPECT_EQ(set.assist_mode, c.assist) << c.what;
  }
}

// Characters that cannot be chosen are shown and refused without a sound: locked ones (portrait 04,
// caption 05) and, in an extra-stage run, ones without their clear (caption 07).
TEST_F(CharSelTest, LockedCharactersAndOnesWithoutTheirClearAreRefusedSilently) {
  struct Case {
    const char* what;
    bool extra;
    int cursor_moves;
    int caption;       // the description drawn at (190, 280)
    bool note;         // caption 07 at (400, 250)
  };
  const Case cases[] = {{"locked character 1", false, 1, 5, false},
                        {"locked character 2", false, 2, 5, false},
                        {"extra run, character 0 without its clear", true, 0, 5, true}};
  for (const Case& c : cases) {
    SAVE_dat::Get_instance().Init();
    STG_set::Get_instance().extra = c.extra;
    Scene_harness& h = Selection();
    Keys(h, "ZZ" + std::string(c.cursor_moves, 'R'));
    h.Pass({kKeyZ}, true);
    EXPECT_TRUE(h.sounds.empty()) << c.what;
    EXPECT_FALSE(sel().fading) << c.what;
    EXPECT_EQ(sel().stage, Char_sel::kCharacter) << c.what;
    const Char_sel& s = sel();
    EXPECT_EQ(h.Draws_of(s.caption[c.caption]).size(), 1u) << c.what;
    for (int other : {2, 3, 4}) EXPECT_TRUE(h.Draws_of(s.caption[other]).empty()) << c.what;
    EXPECT_EQ(h.Draws_of(s.caption[7]).size(), c.note ? 1u : 0u) << c.what;
    if (!c.extra) {
      EXPECT_EQ(h.Draws_of(s.portrait[4]).size(), 2u) << c.what << ": both locked portraits";
    }
    h.Pass();
  }
}

// The seed is written at the decide and again, from the date then, when the game starts.
TEST_F(CharSelTest, TheSeedComesFromTheDateAtTheDecideAndAgainAtTheChange) {
  Scene_harness& h = Selection();
  const DateTimeRecord first{2024, 5, 17, 13, 45, 12}, second{2024, 5, 17, 13, 45, 13};
  headless::SetDate(first);
  Keys(h, "ZZ");
  h.Pass({kKeyZ});
  EXPECT_EQ(STG_set::Get_instance().seed, Date_seed(first));
  headless::SetDate(second);
  while (h.built.empty() && h.passes < 200) h.Pass();
  EXPECT_EQ(STG_set::Get_instance().seed, Date_seed(second));
  EXPECT_NE(Date_seed(first), Date_seed(second));
}

// The three fades' black and white rectangles at chosen frames.
TEST_F(CharSelTest, TheFadesDrawTheirAlphas) {
  auto rects = [](const Scene_harness& h) {
    std::vector<std::pair<int, int>> out;  // (red, alpha) of the full-screen rectangles
    for (const auto& d : h.Draws("DrawRectangle"))
      if (d.args[0] == 0 && d.args[1] == 0 && d.args[2] == 640 && d.args[3] == 480)
        out.push_back({static_cast<int>(d.args[4]) == MakeColorValue(255, 255, 255) ? 255 : 0, d.blend_param});
    return out;
  };
  using Rects = std::vector<std::pair<int, int>>;
  Scene_harness& h = Make_scene_harness(Scene_id::Char_sel);
  h.Pass({}, true);
  EXPECT_EQ(rects(h), (Rects{{0, 242}}));  // 255 - 12.75
  h.Passes(18);
  h.Pass({}, true);
  EXPECT_EQ(rects(h), (Rects{{0, 0}}));  // frame 20: the last, then the fade ends
  EXPECT_FALSE(sel().fading);
  EXPECT_EQ(sel().fade_frame, 0);
  // Start: a white flash (laid twice on the character screen), black from frame 41.
  Keys(h, "ZZ");
  h.Pass({kKeyZ}, true);  // the decide: frame 0
  EXPECT_EQ(rects(h), (Rects{{255, 0}, {255, 0}}));
  h.Pass({}, true);
  EXPECT_EQ(rects(h), (Rects{{255, 51}, {255, 51}}));
  h.Passes(5);
  h.Pass({}, true);
  EXPECT_EQ(rects(h), (Rects{{255, 204}, {255, 204}}));  // frame 7: 255 - 2 x 25.5
  while (sel().fade_frame < 40) h.Pass();
  h.Pass({}, true);
  EXPECT_EQ(rects(h), (Rects{{255, 0}, {255, 0}, {0, 12}}));  // frame 41
  // Back: black at 12.75 a frame.
  Scene_harness& back = Selection();
  back.Pass({kKeyX});
  back.Pass({}, true);
  back.Pass({}, true);
  EXPECT_EQ(rects(back), (Rects{{0, 25}}));  // frame 2
}

// The portraits slide over 10 frames: the one under the cursor toward x -250, the others back.
TEST_F(CharSelTest, ThePortraitsSlideToTheCursor) {
  SAVE_dat::Get_instance().data.char1_open = 1;
  SAVE_dat::Get_instance().data.char2_open = 1;
  Scene_harness& h = Selection();
  Keys(h, "ZZ");
  h.Pass({}, true);
  const Char_sel& s = sel();
  auto centre = [&h](int handle) {
    const auto d = h.Draws_of(handle);
    return d.empty() ? std::pair<double, double>{-1, -1} : std::pair<double, double>{d[0].args[0], d[0].args[1]};
  };
  EXPECT_EQ(centre(s.portrait[0]), (std::pair<double, double>{600 - 247.5, 30 + 247.5}));
  EXPECT_EQ(centre(s.portrait[1]), (std::pair<double, double>{620, 280}));
  h.Pass({kKeyRight});
  h.Passes(4);
  h.Pass({}, true);  // the 6th step of the new slide (s = 5)
  EXPECT_EQ(centre(s.portrait[1]), (std::pair<double, double>{620 - 187.5, 280}));
  // Portrait 0 goes back from where it stood: -247.5 + 49.5 x 5 - 2.475 x 25.
  EXPECT_EQ(centre(s.portrait[0]), (std::pair<double, double>{600 - 61.875, 30 + 61.875}));
  EXPECT_EQ(centre(s.portrait[3]), (std::pair<double, double>{630, 530}));
}

// The practice panel's corner grows for 10 frames, clipped, then stays.
TEST_F(CharSelTest, ThePracticePanelGrowsClipped) {
  STG_set::Get_instance().practice = true;
  SAVE_dat::Get_instance().data.stage_open[0][0][0] = 1;
  SAVE_dat::Get_instance().data.practice_best[0][0][1] = 12345;
  Scene_harness& h = Selection();
  Keys(h, "ZZ");
  h.Pass({kKeyZ});  // stage 3, panel frame 0
  for (int p = 1; p <= 11; ++p) {
    h.Pass({}, true);
    SCOPED_TRACE(p);
    const int q = p < 10 ? p : 10;
    const auto panel = h.Draws("DrawRectangle");
    ASSERT_GE(panel.size(), 3u);
    EXPECT_EQ(panel[1].args[2], static_cast<int>(45 + 22.5 * q));
    EXPECT_EQ(panel[1].args[3], 140 + 17 * q);
    EXPECT_EQ(panel[1].blend_param, 180);
    const auto lines = h.Draws("DrawFormattedText");
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, L"STAGE 1 : 12345");
    EXPECT_EQ(lines[1].text, L"STAGE 2 : ---------");
    EXPECT_EQ(lines[0].clip[2], p < 10 ? static_cast<int>(45 + 22.5 * p) : 640);
  }
}

}  // namespace
