// Stage_back: the spell pictures each stage loads, the layers Draw puts down by stage, phase, card
// and game state, a few exact values of the spell layers, and what the destructor releases.
#include <cmath>
#include <memory>

#include "backgrounds/background_fixture.h"
#include "backgrounds/stage_back.h"
#include "platform/window.h"

namespace {

// Values stored into game_state by the draw cases: with kTalk the spell layer is left out while
// the background still draws.
constexpr int kPlay = 1, kTalk = 3;

class StageBackTest : public BackgroundTest {
 protected:
  // Two-digit set and index, so set 6, picture 2 gives "dat/img/spell_back/06_02.png".
  static std::string Spell_name(int set, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "dat/img/spell_back/%02d_%02d.png", set, i);
    return name;
  }
  // Writes all 8 sets of 16 pictures, so any stage from 0 to 7 finds every file it loads.
  static void All_spell_pictures() {
    for (int set = 0; set <= 7; ++set)
      for (int i = 0; i < 16; ++i) Picture(Spell_name(set, i));
  }
  // The field starts at (32, 16) and is 384 wide and 448 high, which is why the full-field
  // rectangle below ends at (416, 464).
  static std::unique_ptr<Stage_back> Make(int stage, int character = 0) {
    auto back = std::make_unique<Stage_back>(32.0f, stage, character, 16.0f, 384.0f, 448.0f);
    SetAsyncLoading(0);
    return back;
  }
  // The images drawn by a spell layer, in order.
  static std::vector<int> Image_handles() {
    std::vector<int> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == "DrawImageRotatedF" || c.op == "DrawImageAtF") out.push_back(c.handle);
    return out;
  }
};

TEST_F(StageBackTest, EachStageLoadsItsSixteenPicturesAtOnce) {
  struct Case {
    int stage;
    std::vector<std::string> names;
  } cases[] = {{0, {}}, {1, {}}, {6, {}}, {7, {}}};
  for (int i = 0; i < 16; ++i) {
    cases[0].names.push_back(Spell_name(7, i));
    cases[1].names.push_back(Spell_name(1, i));
    // Stage 6 takes two pictures of set 6 and fills the rest from set 5, so i = 2 maps to "05_00".
    cases[2].names.push_back(i < 2 ? Spell_name(6, i) : Spell_name(5, i - 2));
    // Stage 7 takes four pictures of set 7, then set 6 from its start, so i = 4 maps to "06_00".
    cases[3].names.push_back(i < 4 ? Spell_name(7, i) : Spell_name(6, i - 4));
  }
  for (const Case& c : cases) {
    // Clears the previous case's files, so a handle can only resolve to a file of this case.
    std::filesystem::remove_all("dat");
    // Only the expected files exist, each of its own width: every handle finds its own.
    for (int i = 0; i < 16; ++i) Picture(c.names[i], 16 + i, 8);
    SetAsyncLoading(1);
    // Loads are held, so the size checks below pass only if the constructor bound every handle to
    // its file before returning.
    headless::HoldLoads(true);
    auto back = std::make_unique<Stage_back>(32.0f, c.stage, 0, 16.0f, 384.0f, 448.0f);
    // The constructor leaves the asynchronous-loading setting as it found it.
    EXPECT_EQ(AsyncLoadingOn(), 1) << c.stage;
    for (int i = 0; i < 16; ++i) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(back->spell_graph[i], &w, &h), 0) << c.stage << " " << i;
      EXPECT_EQ(w, 16 + i) << c.stage << " " << i;
    }
    headless::HoldLoads(false);
    // Lets the held loads finish and turns asynchronous loading off before the next case rebuilds
    // "dat".
    headless::CompleteLoads();
    SetAsyncLoading(0);
  }
  // A stage outside 0..7 loads and releases nothing.
  const int before = Live_images();
  // For stage 9 every handle stays -1, and destroying it leaves the live image count unchanged.
  auto odd = Make(9);
  for (int g : odd->spell_graph) EXPECT_EQ(g, -1);
  odd.reset();
  EXPECT_EQ(Live_images(), before);
}

TEST_F(StageBackTest, DrawLaysTheBackgroundAndTheSpellLayerByStagePhaseCardAndState) {
  All_spell_pictures();
  struct Case {
    const char* what;
    int stage, character, phase, card, state;
    bool background, spell;
  } cases[] = {
      {"extra stage phase 20", 7, 0, 20, 5, kPlay, false, true},
      {"dialogue", 1, 0, 3, 5, kTalk, true, false},
      {"no card", 2, 0, 3, 0, kPlay, true, false},
      {"stage 3, character 0", 3, 0, 1, 1, kPlay, true, true},
      {"stage 3, character 1", 3, 1, 1, 1, kPlay, true, true},
      {"stage 6 early", 6, 0, 1, 1, kPlay, true, true},
      {"stage 6 late", 6, 0, 2, 1, kPlay, true, true},
      {"extra stage phase 2", 7, 0, 2, 1, kPlay, true, true},
      {"extra stage phase 3", 7, 0, 3, 1, kPlay, true, true},
      {"extra stage phase 12", 7, 0, 12, 1, kPlay, true, true},
  };
  for (const Case& c : cases) {
    auto back = Make(c.stage, c.character);
    // With this stage number the background prints one text line per Draw, so one
    // DrawFormattedText marks the background layer as drawn.
    back->back->stage = 99;  // the background leaves its white line on each call
    back->boss_phase = c.phase;
    back->spell_card = c.card;
    back->game_state = c.state;
    // A fixed frame gives known alphas: at frame 100, sin(100π/200) = 1, so 125 + 130 = 255 and
    // 125 − 130 = −5, which clamps to 0.
    back->frame = 100;
    headless::ClearDrawCalls();
    back->Draw();
    EXPECT_EQ(Draws("DrawFormattedText").size(), c.background ? 1u : 0u) << c.what;
    const std::vector<int> images = Image_handles();
    const auto boxes = Draws("DrawRectangle");
    const int* g = back->spell_graph;
    // Without the spell layer, Draw may emit neither images nor rectangles.
    if (!c.spell) {
      EXPECT_TRUE(images.empty() && boxes.empty()) << c.what;
    }
    if (c.stage == 7 && c.phase == 20) {
      EXPECT_TRUE(images.empty());
      // Extra stage phase 20 draws only one white rectangle over the field, with blend parameter
      // 5, and no background.
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].blend_param, 5);
      EXPECT_EQ(boxes[0].args, (std::vector<double>{32, 16, 416, 464, double(MakeColorValue(255, 255, 255)), 1}));
    }
    if (c.stage == 3) {
      // The centre picture follows the leaves of band A and the two glows.
      ASSERT_EQ(images.size(), 33u);
      EXPECT_EQ(images[17], c.character == 0 ? g[0] : g[8]) << c.what;
    }
    if (c.stage == 6) {
      // Before phase 2, stage 6 draws pictures 3 and 4 twice each and then 2; from phase 2 it
      // draws 1 twice and then 0.
      const std::vector<int> want =
          c.phase < 2 ? std::vector<int>{g[3], g[3], g[4], g[4], g[2]} : std::vector<int>{g[1], g[1], g[0]};
      EXPECT_EQ(images, want) << c.what;
    }
    if (c.stage == 7 && c.phase == 2) {
      EXPECT_EQ(images, (std::vector<int>{g[5], g[5], g[4]}));
      ASSERT_EQ(boxes.size(), 1u);
      EXPECT_EQ(boxes[0].args, (std::vector<double>{0, 0, 480, 640, 0, 1}));
    }
    if (c.stage == 7 && (c.phase == 3 || c.phase == 12)) {
      ASSERT_EQ(images.size(), 33u);
      EXPECT_EQ(images[0], g[1]);
      EXPECT_EQ(images[15], g[2]);
      EXPECT_EQ(images[16], g[3]);
      EXPECT_EQ(images[17], g[0]);
      EXPECT_EQ(images[32], g[1]);
      EXPECT_EQ(boxes.size(), c.phase == 12 ? 3u : 1u) << c.what;
      if (c.phase == 12) {
        const int a = int(125 + 130 * std::sin(100 * 3.141592653589 / 200));
        EXPECT_EQ(boxes[1].blend_param, std::clamp(a, 0, 255));
        EXPECT_EQ(boxes[2].blend_param, std::clamp(int(125 - 130 * std::sin(100 * 3.141592653589 / 200)), 0, 255));
        EXPECT_EQ(boxes[2].args[4], double(MakeColorValue(255, 255, 255)));
      }
    }
    // Whatever layers were drawn, Draw leaves the clip on the whole 640 by 480 screen.
    const int* clip = CurrentDrawState().clip;
    EXPECT_EQ(std::vector<int>(clip, clip + 4), (std::vector<int>{0, 0, 640, 480})) << c.what;
  }
  // Any other stage reports on every drawn frame with a card.
  auto odd = Make(9);
  odd->spell_card = 1;
  headless::ClearDebugLines();
  odd->Draw();
  odd->Draw();
  // With a card on an unknown stage, each Draw logs the given debug message once, so two draws
  // give two lines.
  EXPECT_EQ(DebugLinesWith(L"ステージ数が異常です"), 2);
}

TEST_F(StageBackTest, ExactValuesOfTheSpellLayers) {
  All_spell_pictures();
  // Stage 3 at frame 0: band A's first leaf, with the single-precision scale widened.
  auto three = Make(3);
  three->spell_card = 1;
  three->back->stage = 99;
  headless::ClearDrawCalls();
  three->Draw();
  auto rotated = Draws("DrawImageRotatedF");
  ASSERT_FALSE(rotated.empty());
  EXPECT_EQ(rotated[0].args[0], 152);
  EXPECT_EQ(rotated[0].args[1], 16);
  // The scale reaches the recorder as -0.6f widened to double, which is -0.60000002384185791 and
  // not -0.6.
  EXPECT_EQ(rotated[0].args[2], double(-0.6f));
  EXPECT_EQ(rotated[0].args[2], -0.60000002384185791);
  three.reset();

  // Stage 2 at frame 200: step 3's alpha 355 is clamped.
  auto two = Make(2);
  two->spell_card = 1;
  two->frame = 200;
  two->back->stage = 99;
  headless::ClearDrawCalls();
  two->Draw();
  bool seen = false;
  for (const auto& d : Draws("DrawImageRotatedF"))
    if (d.handle == two->spell_graph[1]) {
      seen = true;
      // Frame 200 gives step 3 an alpha of 355, which is drawn as 255 in alpha blending.
      EXPECT_EQ(d.blend_param, 255);
      EXPECT_EQ(d.blend_mode, kBlendAlpha);
    }
  EXPECT_TRUE(seen);
  two.reset();

  // Stage 1 at frame 700: the tile at 700 mod 512 = 188 below the field's top, and one tile above.
  auto one = Make(1);
  one->spell_card = 1;
  one->frame = 700;
  one->back->stage = 99;
  headless::ClearDrawCalls();
  one->Draw();
  const auto tiles = Draws("DrawImageAtF");
  ASSERT_EQ(tiles.size(), 2u);
  EXPECT_EQ(tiles[0].args[0], 32);
  // 700 mod 512 = 188, and 16 + 188 = 204; the tile above sits one 512 step higher, at 204 − 512 =
  // −308.
  EXPECT_EQ(tiles[0].args[1], 204);
  EXPECT_EQ(tiles[1].args[1], -308);
  EXPECT_EQ(tiles[0].tint[2], 0);
}

TEST_F(StageBackTest, TheDestructorReleasesThePicturesAndTheBackground) {
  All_spell_pictures();
  Stage_picture(4, 0);
  Stage_picture(4, 1);
  Stage_model("4_2.mqo");
  const int images = Live_images(), models = LiveModelCount();
  auto back = Make(4);
  // Stage 4 adds its 16 spell pictures, its two stage pictures and one model, and the destructor
  // must release every one of them.
  EXPECT_EQ(Live_images(), images + 16 + 2);
  EXPECT_EQ(LiveModelCount(), models + 1);
  back.reset();
  EXPECT_EQ(Live_images(), images);
  EXPECT_EQ(LiveModelCount(), models);
}

}  // namespace
