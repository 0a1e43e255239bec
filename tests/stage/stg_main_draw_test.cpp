// Drawing a frame of the run: the pause lag, slow motion, the double enemy-bullet pass of stages 5
// and 7, the strips, the zoom, the caption and the demonstration fade.
#include <algorithm>

#include "platform/drawing.h"
#include "platform/text.h"
#include "shell/load_main.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/item_main.h"
#include "support/run_fixture.h"

namespace {

// Turns draw recording on after RunTest's setup, so every pass's draw calls can be inspected.
class DrawTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    headless::RecordDraws(true);
  }
  static std::vector<headless::DrawCall> Draws(const std::string& op) {
    std::vector<headless::DrawCall> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == op) out.push_back(c);
    return out;
  }
  // Live flickering enemy bullets: each draws one random number per drawing pass.
  static void Flicker_bullets(STG_main& run, int n) {
    for (int i = 0; i < n; ++i) {
      // Each bullet is one pixel further along x. Its blend of 3.0f is what the comment above
      // calls flickering, and the tests count random draws to tell how many drawing passes ran.
      const int b = run.enemies->bullet.Set(100.0f + i, 100.0f, Bullet_kind(3), 1, 0);
      run.enemies->bullet.Bullet(b).blend = 3.0f;
    }
  }
};

TEST_F(DrawTest, ThePassThatOpensAPauseIsDrawnAsPlayAndTheNextOnlyShowsTheCaptures) {
  STG_main& run = Ready_run();
  Flicker_bullets(run, 3);
  run.background->back->stage = 99;  // an unknown background leaves its one line: seen when drawn
  headless::ClearDrawCalls();
  // The Escape pass switches the state to Pause, yet it still draws the field and makes the full
  // and area captures.
  harness_->Pass({kKeyEscape});
  ASSERT_EQ(run.game_state, GAME_state::Pause);
  EXPECT_EQ(run.prev_state, GAME_state::Pause) << "set last thing in the draw";
  EXPECT_FALSE(Draws("DrawFormattedText").empty()) << "the field was drawn";
  EXPECT_NE(run.capture_full->handle, -1);
  EXPECT_NE(run.capture_area->handle, -1);
  EXPECT_EQ(Draws("CaptureDrawTarget").size(), 2u);
  headless::ClearDrawCalls();
  // Flickering bullets would add random draws if any field routine ran, so an unchanged count
  // shows they did not.
  const uint64_t draws = RandomDrawCount();
  harness_->Pass({});
  EXPECT_EQ(RandomDrawCount(), draws) << "no field routine runs under the pause menu";
  const auto images = Draws("DrawImageAt");
  ASSERT_FALSE(images.empty());
  // The pause pass shows the full capture first.
  EXPECT_EQ(images[0].handle, run.capture_full->handle);
  EXPECT_TRUE(Draws("CaptureDrawTarget").empty());
}

TEST_F(DrawTest, SkippedSlowMotionPassesShowTheLastCaptureAndDrawNothingElse) {
  STG_main& run = Ready_run();
  Flicker_bullets(run, 2);
  Game_spd& spd = Game_spd::Get_instance();
  spd.slow = true;
  spd.counter = 150;
  // The slow flag and counter give one drawn pass and then one skipped pass, as the checks show.
  harness_->Pass({});  // drawn and captured
  const int capture = run.capture_slow->handle;
  ASSERT_NE(capture, -1);
  headless::ClearDrawCalls();
  const uint64_t draws = RandomDrawCount();
  harness_->Pass({});  // skipped
  EXPECT_EQ(RandomDrawCount(), draws);
  const auto& calls = headless::DrawCalls();
  // Exactly two calls are made: the clear and the captured picture.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].op, "ClearDrawTarget") << "the pass's clear, as every pass's";
  EXPECT_EQ(calls[1].op, "DrawImageAt");
  EXPECT_EQ(calls[1].handle, capture);
}

TEST_F(DrawTest, StagesFiveAndSevenDrawEnemyBulletsTwice) {
  for (int stage : {1, 5, 7}) {
    Run_params params;
    params.stage = stage;
    // Stage 7 is only built as an extra run.
    params.extra = stage == 7;
    STG_main& run = Ready_run(params);
    Effect_main::Get_instance().Reset();
    Flicker_bullets(run, 4);
    const uint64_t draws = RandomDrawCount();
    run.Draw_play();
    // Each of the four bullets draws once per pass, so the count is 4 for one enemy-bullet pass
    // and 8 for two.
    EXPECT_EQ(RandomDrawCount() - draws, stage == 1 ? 4u : 8u) << "stage " << stage;
  }
}

TEST_F(DrawTest, TheStageClearCaptureIsCutIntoTwentyStrips) {
  STG_main& run = Ready_run();
  // A capture request is consumed by the pass, which cuts the strips from the picture.
  run.capture_clear->request = 1;
  harness_->Pass({});
  EXPECT_EQ(run.capture_clear->request, 0);
  for (int k = 0; k < 20; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(run.strips[k], &w, &h), 0) << k;
    // Nineteen strips of 20 plus one of 4 make a 384-pixel-wide picture, 448 high.
    EXPECT_EQ(w, k < 19 ? 20 : 4) << "the last strip is cut at the picture's edge";
    EXPECT_EQ(h, 448);
  }
  const int old_strip = run.strips[0];
  run.capture_clear->request = 1;
  harness_->Pass({});
  EXPECT_NE(run.strips[0], old_strip) << "strips are made again with each capture";
  // A result of -1 means the old handle is no longer a live image.
  EXPECT_EQ(GetImageSize(old_strip, nullptr, nullptr), -1) << "and the old ones released";
}

TEST_F(DrawTest, TheZoomShrinksThePreviousFrameForFiftyFrames) {
  Run_params params;
  params.character = 2;
  STG_main& run = Ready_run(params);
  struct Case {
    int zoom_frame;
    bool stretched, grabbed;
  };
  // Frame 0 grabs a capture but stretches nothing; frames 1 to 49 stretch and grab; frame 50 does
  // neither.
  for (const Case& c : {Case{0, false, true}, Case{1, true, true}, Case{49, true, true}, Case{50, false, false}}) {
    run.zoom_on = 1;
    run.zoom_frame = c.zoom_frame;
    headless::ClearDrawCalls();
    run.Draw();
    const auto stretched = Draws("DrawImageStretched");
    int drawn = 0;
    // Only stretched draws with a positive handle are counted, and exactly one must be drawn.
    for (const auto& s : stretched)
      if (s.handle > 0) ++drawn;
    EXPECT_EQ(!stretched.empty() && drawn == 1, c.stretched) << c.zoom_frame;
    if (c.stretched) {
      // The image fills the 640 by 480 screen inset by 20 at the sides and 10 at the top and
      // bottom.
      EXPECT_EQ(stretched[0].args, (std::vector<double>{20, 10, 620, 470, 1}));
    }
    EXPECT_EQ(!Draws("CaptureDrawTarget").empty(), c.grabbed) << c.zoom_frame;
  }
}

TEST_F(DrawTest, TheCaptionScrollsWithTheFrameAndTheDemonstrationFadesOut) {
  STG_main& run = Ready_run();
  STG_set::Get_instance().demo = true;
  const int w = MeasureTextWithFont(run.font_medium, run.demo_text);
  ASSERT_GT(w, 0) << "the sample caption";
  // Frame 0 puts the caption at 634 and frame 10 at 624, one pixel left per frame. Frame w + 250
  // is back at 634, so the scroll repeats every w + 250 frames.
  for (auto [frame, x] : {std::pair{0, 634}, std::pair{w + 250, 634}, std::pair{10, 624}}) {
    run.frame = frame;
    headless::ClearDrawCalls();
    run.Draw();
    bool found = false;
    for (const auto& t : Draws("DrawTextWithFont"))
      if (t.text == run.demo_text) {
        found = true;
        EXPECT_EQ(t.args[0], x) << frame;
        EXPECT_EQ(t.clip[0], 424);
      }
    EXPECT_TRUE(found) << frame;
  }
  // The alpha rises from stage frame 1900: 127 at frame 1950 and 254 at frame 2000, about 2.54 per
  // frame truncated.
  for (auto [stage_frame, alpha] : {std::pair{1900, 0}, std::pair{1950, 127}, std::pair{2000, 254}}) {
    run.stage_frame = stage_frame;
    headless::ClearDrawCalls();
    run.Draw();
    const auto rects = Draws("DrawRectangle");
    ASSERT_FALSE(rects.empty());
    // The fade is the last rectangle drawn: black over the whole screen.
    EXPECT_EQ(rects.back().args, (std::vector<double>{0, 0, 640, 480, 0, 1}));
    EXPECT_EQ(rects.back().blend_param, alpha) << stage_frame;
  }
  // STG_set is shared by every test, so the demo flag is cleared again.
  STG_set::Get_instance().demo = false;
}

}  // namespace

namespace {

// One thing on every layer the parts draw so far, named by what draws it: the layers come in the
// play field's order, bottom first.
TEST_F(DrawTest, ThePlayFieldLayersComeInTheirOrder) {
  Run_params params;
  params.stage = 5;  // enemy and boss bullets get their black pass
  STG_main& run = Ready_run(params);
  Load_Main& sheets = Load_Main::Get_instance();
  // The distinct handles 901 to 907 let each source be recognised among the recorded calls.
  sheets.graph[0][0] = 901;  // player shots
  sheets.graph[3][1] = 902;  // enemy bullets
  sheets.graph[5][4] = 903;  // boss bullets
  int ship[24];
  // The ship pictures are saved so they can be put back after being marked 904.
  std::copy(std::begin(run.player->ship_graph), std::end(run.player->ship_graph), ship);
  std::fill(std::begin(run.player->ship_graph), std::end(run.player->ship_graph), 904);
  Effect_main::Get_instance().Reset();
  run.erase->Start(100.0f, 100.0f);
  // One update gives the erase circle its first-frame radius.
  run.erase->Update();
  Item_main& items = Item_main::Get_instance();
  // The item pictures are saved so the shared table can be put back afterwards.
  const int item_pictures[2] = {items.graph[Item_kind::Point], items.graph[8]};
  items.graph[Item_kind::Point] = 905;
  items.graph[8] = 906;
  const int drop[1] = {Item_kind::Point};
  Item_main::Get_instance().Spawn(50.0f, 50.0f, drop, 1);
  ASSERT_FALSE(run.enemies->enemy.empty());
  run.enemies->enemy[0]->state = Enemy_state::Active;
  // The enemy is recognised by its drawn position, 232 and 216, which differs from the position
  // set here.
  run.enemies->enemy[0]->pos = {200.0f, 200.0f};
  run.boss->boss.presence = Boss_presence::Present;
  run.boss->boss.pos = {192.0f, 80.0f};
  std::fill(std::begin(run.boss->sheet), std::end(run.boss->sheet), 907);
  run.player->shots.Set(10.0f, 10.0f, Bullet_kind(0));
  run.enemies->bullet.Set(20.0f, 20.0f, Bullet_kind(3), 1, 0);
  const int b = run.boss->bullet.Set(30.0f, 30.0f, Bullet_kind(5));
  run.boss->bullet.Bullet(b).color = 4;
  FLASH_SCREEN::Get_instance().Start(1, 10);

  run.background->back->stage = 99;  // an unknown background leaves its one line: seen when drawn
  headless::ClearDrawCalls();
  run.Draw_play();
  // The singleton flash is stopped right after the draw so that it cannot leak into later calls.
  FLASH_SCREEN::Get_instance().Stop();
  std::vector<std::string> tags;
  for (const auto& c : headless::DrawCalls()) {
    std::string tag;
    if (c.op == "DrawFormattedText" && c.text == L"Back_3d : ステージ数が異常です") tag = "background";
    if (c.op == "DrawCircleShape" && c.args[2] == 6) tag = "erase circle";  // radius 6.5 on its first frame
    if (c.handle == 905 || c.handle == 906) tag = "item";
    if (c.handle == 904) tag = "player";
    if (c.handle == 907) tag = "boss";
    if (c.op == "DrawImageRotatedF" && c.args[0] == 232 && c.args[1] == 216) tag = "enemy";
    if (c.op == "DrawRectangle" && c.args[0] == 0 && c.args[2] == 640) tag = "flash";
    // A black tint marks the second, black pass that stage 5 gives enemy and boss bullets.
    const bool black = c.tint[0] == 0 && c.tint[1] == 0 && c.tint[2] == 0;
    if (c.handle == 901) tag = "player shot";
    if (c.handle == 902) tag = black ? "enemy bullet, black" : "enemy bullet";
    if (c.handle == 903) tag = black ? "boss bullet, black" : "boss bullet";
    // Repeated tags in a row are merged, so each layer appears once however many calls it makes.
    if (!tag.empty() && (tags.empty() || tags.back() != tag)) tags.push_back(tag);
  }
  const std::vector<std::string> expected = {"background", "erase circle", "item", "player", "enemy",
                                             "boss", "flash", "player shot", "enemy bullet, black",
                                             "enemy bullet", "boss bullet, black", "boss bullet"};
  EXPECT_EQ(tags, expected);
  // The shared tables are put back so that later tests see the fixture's values.
  sheets.graph[0][0] = sheets.graph[3][1] = sheets.graph[5][4] = 0;
  items.graph[Item_kind::Point] = item_pictures[0];
  items.graph[8] = item_pictures[1];
  std::fill(std::begin(run.boss->sheet), std::end(run.boss->sheet), -1);
  std::copy(std::begin(ship), std::end(ship), run.player->ship_graph);
}

}  // namespace
