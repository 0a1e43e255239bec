// The background scripts, headless: their random draws (count, order and values) with the effects
// they request, and their timed events and per-call ramps as the recorded calls show them.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backgrounds/back_3d.h"
#include "backgrounds/back_3d_stage6.h"
#include "backgrounds/background_fixture.h"
#include "platform/drawing_images.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

namespace {

// Seeds the generator with 4357 so draw counts repeat, and resets the effect pool and its play
// rect before every test.
class ScriptTest : public BackgroundTest {
 protected:
  void SetUp() override {
    BackgroundTest::SetUp();
    SeedRandom(4357);
    Effect_main::Get_instance().play_rect = nullptr;
    Effect_main::Get_instance().Reset();
  }
  // Every picture and model a background's script indexes, as small stand-ins.
  static void Files(int background) {
    // Picture counts and model names indexed by background number 0 to 7; Files stages pictures 0
    // up to the count, then each listed model.
    static const int kPictures[8] = {1, 7, 5, 6, 10, 6, 3, 6};
    static const std::vector<std::vector<std::string>> kModels = {
        {"7_0", "7_1", "2_2", "2_3", "7_2"}, {"1_5", "1_6"}, {"2_0"}, {"3_0", "3_1", "3_2", "3_11"},
        {"3_0", "3_2", "4_2", "4_3", "4_4", "4_5", "4_6"}, {"4_5", "4_6", "5_8"}, {"torii"},
        {"torii", "cube", "mu", "world", "7_0", "7_1", "7_2", "7_3"}};
    for (int i = 0; i < kPictures[background]; ++i) Stage_picture(background, i);
    for (const std::string& m : kModels[size_t(background)]) Stage_model(m + ".mqo");
  }
  // The effects requested since the pool was fresh, in order: one entry per request (a band or the
  // sun makes 80 records).
  static std::vector<int> Requests_from(int first_slot) {
    Effect_main& effects = Effect_main::Get_instance();
    std::vector<int> out;
    // Walks slots from first_slot to effect_top inclusive: a Smoke_single takes one slot and any
    // other kind 80, so the index skips the rest of a multi-slot request; with a band at 0 and a
    // puff at 80 the result is the band kind then the puff kind, if both are live.
    for (int i = first_slot; i <= effects.effect_top; ++i) {
      const int kind = effects.effects[size_t(i)]->kind;
      const int records = kind == Effect_kind::Smoke_single ? 1 : 80;
      if (effects.effects[size_t(i)]->live) out.push_back(kind);
      i += records - 1;
    }
    return out;
  }
  // The clip in force after the call, as a draw made next sees it.
  static std::vector<int> Clip_after() {
    // A dot at the origin is drawn only so the recorded call carries the clip then in force.
    DrawDot(0, 0, 0);
    const auto& d = headless::DrawCalls().back();
    return {d.clip[0], d.clip[1], d.clip[2], d.clip[3]};
  }
  static std::unique_ptr<Back_3d> Make(int background, int character = 0) {
    // The play area starts at 32, 16 and is 384 by 448, so its centre is at 32 + 192 and 16 + 224
    // as the tests write it.
    return std::make_unique<Back_3d>(background, character, 32.0f, 16.0f, 384.0f, 448.0f);
  }
  // One drawn call at the stage frame; the generator's draws it made.
  static uint64_t Call(Back_3d& back, int stage_frame) {
    back.stage_frame = stage_frame;
    // The difference in RandomDrawCount around one Draw is that call's share of the generator,
    // including draws made by effects it requests.
    const uint64_t before = RandomDrawCount();
    back.Draw();
    return RandomDrawCount() - before;
  }
};

TEST_F(ScriptTest, StageOneDrawsThreeNumbersPerOpeningCallInItsOrder) {
  for (int i = 0; i < 5; ++i) Stage_picture(1, i);
  auto back = Make(1);
  struct Case {
    int sf;
    uint64_t draws;
  } cases[] = {{49, 0}, {50, 3}, {329, 3}, {330, 0}, {1000, 0}};
  // Three draws happen only for stage frames 50 to 329; at 49 and from 330 there are none.
  for (const Case& c : cases) EXPECT_EQ(Call(*back, c.sf), c.draws) << c.sf;

  // The values: angle, then the y jitter, then the x jitter (k = 3 from 250).
  SeedRandom(99);
  // Drawing three values after seed 99 and then seeding 99 again lets the test know in advance the
  // numbers the script takes in its call at 300.
  const int r1 = RandomUpTo(10000), r2 = RandomUpTo(10000), r3 = RandomUpTo(10000);
  SeedRandom(99);
  headless::ClearDrawCalls();
  Call(*back, 300);
  const auto graphs = Draws("DrawImageRotatedF");
  ASSERT_EQ(graphs.size(), 1u);
  const auto& d = graphs[0];
  EXPECT_EQ(d.handle, back->Texture(4));
  EXPECT_NEAR(d.args[0], 32 + 192 + Rand_range_of(r3, 3), 0.01);
  EXPECT_NEAR(d.args[1], 16 + 224 + Rand_range_of(r2, 3), 0.01);
  EXPECT_DOUBLE_EQ(d.args[2], 2.5);
  EXPECT_DOUBLE_EQ(d.args[3], Rand_range_d_of(r1, 2 * 3.141592653589));
  EXPECT_EQ(d.blend_mode, kBlendAdd);
  EXPECT_EQ(d.blend_param, 255);
  const auto boxes = Draws("DrawRectangle");
  ASSERT_EQ(boxes.size(), 1u);
  // At 300 the box's alpha is (300 - 50) / 3, which is 83.
  EXPECT_EQ(boxes[0].blend_param, (300 - 50) / 3);
}

TEST_F(ScriptTest, StageOneEventsAndRampsRunPerCall) {
  for (int i = 0; i < 5; ++i) Stage_picture(1, i);
  Stage_model("1_5.mqo");
  Stage_model("1_6.mqo");
  auto back = Make(1);
  headless::ClearDrawCalls();
  Call(*back, 10);
  EXPECT_TRUE(headless::DrawCalls().empty()) << "below 50 nothing at all";
  // The clock held at 330 repeats the event on each call, so work[0], work[5] and work[1] are set
  // back to the same values and the models are drawn again each time.
  for (int i = 0; i < 3; ++i) {
    headless::ClearDrawCalls();
    Call(*back, 330);
    EXPECT_EQ(back->work[0], 1.5f);
    EXPECT_EQ(back->work[5], 1.5f);
    EXPECT_EQ(back->work[1], 0.0f);
    const auto boxes = Draws("DrawRectangle");
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back().blend_param, 255) << "the tail's white";
    EXPECT_EQ(Draws("SetModelScale").size(), 1u);
    EXPECT_EQ(Draws("DrawModelHandle").size(), 30u);
  }
  // Ten calls at 1000 each add 0.02 to work[5] and take 0.02 from work[1]; repeating the same
  // float steps makes exact equality hold, ending near 1.7 and -0.2.
  float work5 = back->work[5], work1 = back->work[1];
  for (int i = 0; i < 10; ++i) {
    Call(*back, 1000);
    work5 += 0.02f;
    work1 -= 0.02f;
  }
  EXPECT_EQ(back->work[5], work5);
  EXPECT_EQ(back->work[1], work1);
  EXPECT_NEAR(back->work[5], 1.7f, 1e-5);
  EXPECT_NEAR(back->work[1], -0.2f, 1e-5);
  headless::ClearDrawCalls();
  Call(*back, 2600);
  const auto centre = Draws("DrawImageRotatedF").back();
  EXPECT_EQ(centre.handle, back->Texture(2));
  EXPECT_EQ(centre.tint[1], 0) << "100 - 600 / 5, clamped";
  EXPECT_TRUE(Draws("DrawRectangle").empty()) << "the tail is over";
}

TEST_F(ScriptTest, StageTwoSetsItsScaleWhileTheFrameIsAtMostOneAndCountsCalls) {
  Stage_model("2_0.mqo");
  auto back = Make(2);
  // The scale is set only on calls where frame is 0 or 1, while work[0] counts calls: 1, 2 and 3
  // after the three calls.
  for (int fr = 0; fr < 3; ++fr) {
    back->frame = fr;
    headless::ClearDrawCalls();
    Call(*back, 100);
    EXPECT_EQ(Draws("SetModelScale").size(), fr <= 1 ? 1u : 0u) << fr;
    EXPECT_EQ(back->work[0], float(fr + 1));
    EXPECT_EQ(Draws("DrawModelHandle").size(), 45u);
  }
  EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST_F(ScriptTest, StageThreeSectionsFlashAndFog) {
  for (int i = 0; i < 6; ++i) Stage_picture(3, i);
  auto back = Make(3);
  Call(*back, 0);
  // work[0] counts calls: 1 after the first, 2 after the call at 699, and it stays 2 at 700.
  const float s = back->work[0];
  EXPECT_EQ(s, 1.0f);
  Call(*back, 699);
  EXPECT_EQ(back->work[0], 2.0f);
  headless::ClearDrawCalls();
  Call(*back, 700);
  EXPECT_EQ(back->work[0], 2.0f) << "s stops with the glows";
  const auto cameras = Draws("PlaceCamera");
  ASSERT_EQ(cameras.size(), 1u);
  EXPECT_NE(cameras[0].args[3], 0) << "the drifting camera";
  // The vertical angle is PI_f * cos((700 - 1950) * PI / 2500) / 6, the same formula the camera
  // table uses for background 3.
  EXPECT_FLOAT_EQ(float(cameras[0].args[3]), 3.1415927f * float(std::cos(-1250 * 3.141592653589 / 2500)) / 6);

  // Rectangles filled with grey 185 are the fog section's boxes; they first appear at 5801 with
  // alpha 0 and reach 200 at 6000.
  auto grey_boxes = [] {
    std::vector<headless::DrawCall> out;
    for (const auto& d : Draws("DrawRectangle"))
      if (d.args[4] == MakeColorValue(185, 185, 185)) out.push_back(d);
    return out;
  };
  headless::ClearDrawCalls();
  Call(*back, 5800);
  EXPECT_TRUE(grey_boxes().empty());
  headless::ClearDrawCalls();
  Call(*back, 5801);
  ASSERT_EQ(grey_boxes().size(), 1u);
  EXPECT_EQ(grey_boxes()[0].blend_param, 0);
  EXPECT_EQ(Draws("SetFogRgb").back().args, (std::vector<double>{0, 0, 0}));
  headless::ClearDrawCalls();
  Call(*back, 6000);
  EXPECT_EQ(Draws("SetFogRgb").back().args, (std::vector<double>{255, 255, 255})) << "370, clamped";
  ASSERT_EQ(grey_boxes().size(), 1u);
  EXPECT_EQ(grey_boxes()[0].blend_param, 200);
  EXPECT_EQ(RandomDrawCount(), 0u);
}

// Per call: the generator's draws (the script's own and those its effect requests make) and the
// effects requested, for clocks held on event frames too.
TEST_F(ScriptTest, RandomDrawsAndRequestsPerCallFollowTheTimeline) {
  // Rows give the stage frame of one call, the generator's draws it made and the effects it
  // requested; from the rows, a band or the sun costs 160 draws, a puff 3 in backgrounds 5 and 6
  // and 2 in background 7, so background 5 at 2100 makes 3 + 160 = 163.
  constexpr int kBand_a = Effect_kind::Smoke_band_a, kBand_b = Effect_kind::Smoke_band_b;
  constexpr int kPuff = Effect_kind::Smoke_single, kSun = Effect_kind::Sun_shine;
  struct Call_row {
    int sf;
    uint64_t draws;
    std::vector<int> requests;
  };
  struct Case {
    int background, character;
    std::vector<Call_row> calls;
  };
  std::vector<Case> cases = {
      {4, 0, {{5199, 0, {}}, {5200, 160, {kBand_b}}, {5200, 160, {kBand_b}}, {5201, 0, {}}}},
      {5, 0, {{99, 0, {}}, {100, 160, {kBand_a}}, {699, 0, {}}, {700, 3, {kPuff}}}},
      {5, 0, {{2100, 163, {kPuff, kSun}}, {2100, 163, {kPuff, kSun}}, {2100, 163, {kPuff, kSun}}}},
      {6, 0, {{99, 0, {}}, {100, 3, {kPuff}}, {1699, 3, {kPuff}}, {1700, 0, {}}}},
      {7, 0, {{3970, 160, {kBand_a}}, {4500, 2, {kPuff}}, {5100, 2, {kPuff}}, {5100, 2, {kPuff}},
              {5350, 4, {kPuff, kPuff}}, {5550, 4, {kPuff, kPuff}}, {5551, 0, {}}, {5552, 8, {kPuff, kPuff, kPuff, kPuff}},
              {6555, 8, {kPuff, kPuff, kPuff, kPuff}}, {6560, 4, {kPuff, kPuff}}, {6561, 4, {kPuff, kPuff}},
              {6562, 0, {}}, {7050, 8, {kPuff, kPuff, kPuff, kPuff}}, {7051, 0, {}}}},
  };
  // Characters 1 and 2 fly the short form: nothing at any of those frames.
  for (int character : {1, 2}) {
    // Copies the background 7 case for characters 1 and 2 with every row cleared to no draws and
    // no requests.
    Case quiet = cases.back();
    quiet.character = character;
    for (Call_row& row : quiet.calls) row = {row.sf, 0, {}};
    cases.push_back(quiet);
  }
  for (const Case& c : cases) {
    std::filesystem::remove_all("dat");
    Files(c.background);
    auto back = Make(c.background, c.character);
    for (const Call_row& row : c.calls) {
      // Resetting the pool before each call lets Requests_from(0) see only that call's requests,
      // even when the clock repeats an event frame.
      Effect_main::Get_instance().Reset();
      EXPECT_EQ(Call(*back, row.sf), row.draws) << c.background << " (" << c.character << ") at " << row.sf;
      EXPECT_EQ(Requests_from(0), row.requests) << c.background << " (" << c.character << ") at " << row.sf;
    }
  }
}

TEST_F(ScriptTest, StageFivesPuffTakesItsPlaceFromTheCallsTwoDraws) {
  Files(5);
  auto back = Make(5);
  SeedRandom(77);
  const int r1 = RandomUpTo(10000);
  const int r2 = RandomUpTo(10000);
  SeedRandom(77);
  Call(*back, 700);
  const Effect_obj& puff = *Effect_main::Get_instance().effects[0];
  ASSERT_EQ(puff.kind, Effect_kind::Smoke_single);
  // The second draw places x across the 384-wide play area: r2 / 10000 of the width.
  EXPECT_EQ(puff.x, float(r2) * 384 / 10000);
  // At 700 the spawn line starts h/2 + 50 below h/2 + 15, jittered by j from the first draw.
  EXPECT_NEAR(puff.y, 224 + 15 + std::trunc(20.0 * r1 / 10000 - 10) + 274, 0.01);
}

// At 199 the opening draws 60 tile models and at 200 the main scene 90 with one scale call; the
// darkening alpha is 198 and then 200.
TEST_F(ScriptTest, StageFiveSectionsClipAndTheNarrowingTower) {
  Files(5);
  auto back = Make(5);
  const int black = MakeColorValue(0, 0, 0);
  auto darkening = [&] {
    // The black rectangle with alpha 60 is skipped, so the first other black rectangle's alpha is
    // the darkening.
    for (const auto& d : Draws("DrawRectangle"))
      if (d.args[4] == black && d.blend_param != 60) return d.blend_param;
    return -1;
  };
  headless::ClearDrawCalls();
  Call(*back, 199);
  EXPECT_EQ(Draws("DrawModelHandle").size(), 60u) << "the opening's tile rows";
  EXPECT_EQ(darkening(), 198);
  headless::ClearDrawCalls();
  Call(*back, 200);
  EXPECT_EQ(Draws("DrawModelHandle").size(), 90u) << "the main scene's lattices";
  EXPECT_EQ(Draws("SetModelScale").size(), 1u);
  EXPECT_EQ(darkening(), 200);

  headless::ClearDrawCalls();
  Call(*back, 1499);
  int discs = 0;
  for (const auto& d : Draws("DrawImageRotatedF"))
    if (d.handle == back->Texture(2) || d.handle == back->Texture(3)) {
      ++discs;
      // Each disc drawn with texture 2 or 3 at 1499 is clipped to the strip 510, 16, 516, 464, and
      // three such draws occur.
      EXPECT_EQ(std::vector<int>(d.clip, d.clip + 4), (std::vector<int>{510, 16, 516, 464}));
    }
  EXPECT_EQ(discs, 3);

  struct Width {
    int sf, width;
  } widths[] = {{4224, 231 - 212}, {4225, 0}, {4226, 231 - 212}};
  for (const Width& c : widths) {
    headless::ClearDrawCalls();
    Call(*back, c.sf);
    const auto tower = Draws("DrawImageStretched");
    ASSERT_EQ(tower.size(), 1u) << c.sf;
    EXPECT_EQ(tower[0].args[2] - tower[0].args[0], c.width) << c.sf;
    EXPECT_EQ(tower[0].args[1], -554);
  }
}

TEST_F(ScriptTest, StageSixFlashesEmblemClockAndSway) {
  Files(6);
  // The emblem clock belongs to the program rather than the background, so it is reset here to
  // make the call at 2100 the first.
  Reset_stage6_emblem_clock();
  auto back = Make(6);
  auto ring_angle = [&] {
    for (const auto& d : Draws("DrawImageRotatedF"))
      if (d.handle == back->Texture(1)) return d.args[3];
    return -1.0;
  };
  // The first call in the program starts the clock at its stage frame; a call at 0 restarts it at 1.
  headless::ClearDrawCalls();
  Call(*back, 2100);
  EXPECT_DOUBLE_EQ(ring_angle(), 2100 * 3.141592653589 / 1600);
  Call(*back, 2100);
  Call(*back, 0);
  headless::ClearDrawCalls();
  Call(*back, 2000);
  // After the call at 0 sets the clock to 1, the next call advances it to 2, giving an angle of 2
  // * PI / 1600 though the stage frame is 2000.
  EXPECT_DOUBLE_EQ(ring_angle(), 2 * 3.141592653589 / 1600);

  const int white = MakeColorValue(255, 255, 255);
  struct Flash {
    int sf, alpha;
  } flashes[] = {{2400, 255}, {2401, 255}, {2449, 11}};
  // The white flash holds full alpha 255 at 2400 and 2401 and has fallen to 11 by 2449; each of
  // these calls draws exactly one white rectangle.
  for (const Flash& c : flashes) {
    headless::ClearDrawCalls();
    Call(*back, c.sf);
    std::vector<int> alphas;
    for (const auto& d : Draws("DrawRectangle"))
      if (d.args[4] == white) alphas.push_back(d.blend_param);
    EXPECT_EQ(alphas, std::vector<int>{c.alpha}) << c.sf;
  }
  // work[1] is 0 after the call at 3299 and then counts the calls at 3300: 1, then 2.
  for (float u : {0.0f, 1.0f, 2.0f}) {
    Call(*back, u == 0 ? 3299 : 3300);
    EXPECT_EQ(back->work[1], u);
  }
  EXPECT_EQ(RandomDrawCount(), 0u);
}

TEST_F(ScriptTest, ExtraStageShortFormSetsUpItsFogAndScalesAtZeroOnly) {
  Files(7);
  // Character 1 selects the extra stage's short form.
  auto back = Make(7, 1);
  // Records fog calls by their arguments and each model scale as its handle paired with the scale.
  auto set_ups = [&] {
    std::vector<std::vector<double>> out;
    for (const auto& d : headless::DrawCalls())
      if (d.op == "EnableFog" || d.op == "SetFogRgb" || d.op == "SetFogRange")
        out.push_back(d.args);
      else if (d.op == "SetModelScale")
        out.push_back({double(d.handle), d.args[0]});
    return out;
  };
  headless::ClearDrawCalls();
  Call(*back, 0);
  // At stage frame 0 the short form enables fog, sets it to black over 500 to 6000, and scales
  // models 0, 4, 5, 7 and 6 in that order; at 1 none of this repeats.
  const std::vector<std::vector<double>> want = {
      {1}, {0, 0, 0}, {500, 6000}, {double(back->Model(0)), 1}, {double(back->Model(4)), 8}, {double(back->Model(5)), 8},
      {double(back->Model(7)), 2}, {double(back->Model(6)), 16}};
  EXPECT_EQ(set_ups(), want);
  headless::ClearDrawCalls();
  Call(*back, 1);
  EXPECT_TRUE(set_ups().empty());
}

TEST_F(ScriptTest, ExtraStageCameraWindowsShatteringAndTheHeldBossFrame) {
  Files(7);
  auto back = Make(7, 0);
  struct Camera_case {
    int sf;
    size_t placed;
  } cameras[] = {{3279, 1}, {3280, 0}, {3464, 0}, {3649, 0}, {3650, 1}, {4000, 0}, {4400, 0}, {4401, 1}, {7050, 0}, {7299, 0}, {7300, 1}};
  // The camera is placed at 3279, 3650, 4401 and 7300 and not at the other frames listed, where
  // the script leaves the last placement.
  for (const Camera_case& c : cameras) {
    headless::ClearDrawCalls();
    Call(*back, c.sf);
    EXPECT_EQ(Draws("PlaceCamera").size(), c.placed) << c.sf;
  }

  // The call at 7450 captures the 80 pieces that the call at 7500 draws unmoved, after a single
  // black clear.
  Call(*back, 7450);
  headless::ClearDrawCalls();
  Call(*back, 7500);
  std::vector<headless::DrawCall> draws;
  for (const auto& d : headless::DrawCalls())
    if (d.op.rfind("Draw", 0) == 0) draws.push_back(d);
  ASSERT_EQ(draws.size(), 81u) << "the black clear and the 80 pieces, nothing else";
  EXPECT_EQ(draws[0].op, "DrawRectangle");
  EXPECT_EQ(draws[0].args[4], MakeColorValue(0, 0, 0));
  ASSERT_EQ(back->pieces.size(), 80u);
  for (int c = 0; c < 20; ++c)
    for (int r = 0; r < 4; ++r) {
      // Draws follow column by column, four rows each, so piece 4c + r is draw 1 + 4c + r, centred
      // at 32 + 20c + 10 and 16 + 112r + 56.
      const auto& d = draws[size_t(1 + 4 * c + r)];
      EXPECT_EQ(d.op, "DrawImageRotatedF");
      EXPECT_EQ(d.handle, back->pieces[size_t(4 * c + r)]);
      EXPECT_EQ(d.args[0], 32 + 20 * c + 10);
      EXPECT_EQ(d.args[1], 16 + 112 * r + 56) << "unmoved at 7500";
      EXPECT_EQ(d.args[4], 0) << "drawn opaque";
    }
  headless::ClearDrawCalls();
  Call(*back, 7520);
  const auto moved = Draws("DrawImageRotatedF");
  ASSERT_GE(moved.size(), 80u);
  const auto& last = moved[moved.size() - 1];  // column 19, row 3 (odd): down by 20 * 34 / 20
  EXPECT_NEAR(last.args[1], 16 + 112 * 3 + 56 + 34, 0.01);
  // The piece above it, column 19 row 2, is in an even row and moves up by the same 34.
  EXPECT_NEAR(moved[moved.size() - 2].args[1], 16 + 112 * 2 + 56 - 34, 0.01);

  int flash = -1;
  for (int i = 0; i < 3; ++i) {
    headless::ClearDrawCalls();
    Call(*back, 8100);
    EXPECT_EQ(back->work[3], 1.0f) << "s3 starts again on every call while the boss holds the clock";
    const auto camera = Draws("PlaceCamera");
    ASSERT_EQ(camera.size(), 1u);
    EXPECT_EQ(camera[0].args[1], 0);
    const auto boxes = Draws("DrawRectangle");
    ASSERT_EQ(boxes.size(), 2u);
    if (i == 0) flash = boxes[1].blend_param;
    EXPECT_EQ(boxes[1].blend_param, flash);
  }
  // The flash alpha is the same on each held call and lies within 1 of 180.
  EXPECT_NEAR(flash, 180, 1);
}

TEST_F(ScriptTest, ExtraStagePiecesAreReleasedBeforeARecaptureAtTheEndAndWithTheBackground) {
  Files(7);
  // Differences in ImageTable().Live() show the 80 pieces being created and released.
  const int start = ImageTable().Live();
  {
    auto back = Make(7, 0);
    const int loaded = ImageTable().Live();
    for (int i = 0; i < 3; ++i) {
      Call(*back, 7450);
      EXPECT_EQ(ImageTable().Live(), loaded + 80) << "80 pieces and no whole image";
    }
    for (int handle : back->pieces) {
      int w = 0, h = 0;
      ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
      EXPECT_EQ(w, 20);
      EXPECT_EQ(h, 112);
    }
    // A call at 7999 releases the pieces and empties back->pieces; a later capture at 7450 and a
    // call at 7600 bring the 80 back.
    Call(*back, 7999);
    EXPECT_EQ(ImageTable().Live(), loaded);
    EXPECT_TRUE(back->pieces.empty());
    Call(*back, 7450);
    Call(*back, 7600);
    EXPECT_EQ(ImageTable().Live(), loaded + 80);
  }
  EXPECT_EQ(ImageTable().Live(), start) << "the background's destruction released its pieces";
}

TEST_F(ScriptTest, StageFourSectionsCameraTileSpeedAndClip) {
  Files(4);
  auto back = Make(4);
  for (int i = 0; i < 3; ++i) {
    Call(*back, 400);
    EXPECT_EQ(back->work[0], 1.0f) << "s is reset on every call at 400";
  }
  // With work[5] zeroed, three calls at 399 add 0.05 each, reaching 0.15.
  back->work[5] = 0;
  for (int i = 0; i < 3; ++i) Call(*back, 399);
  EXPECT_FLOAT_EQ(back->work[5], 0.15f) << "the approach speed grows per call while the clock stands";

  headless::ClearDrawCalls();
  Call(*back, 4500);
  EXPECT_TRUE(Draws("PlaceCamera").empty());
  EXPECT_TRUE(Draws("SetCameraCentre").empty());

  back->frame = 1000;
  Call(*back, 5000);
  EXPECT_EQ(back->work[1], 15.0f);
  headless::ClearDrawCalls();
  Call(*back, 5001);
  EXPECT_EQ(back->work[1], 15.0f + 0.2f);
  // The first tile of the first row: q = trunc(1000 * 15.2) mod 1024 = 864, at depth 6000 - q.
  const auto tiles = Draws("DrawModelHandle");
  ASSERT_EQ(tiles.size(), 60u);
  EXPECT_EQ(tiles[0].handle, back->Model(3));
  EXPECT_EQ(tiles[1].handle, back->Model(4));
  // The first tile's depth 6000 - 864 = 5136 follows from 15200 mod 1024 = 864, since 14 * 1024 =
  // 14336; its fade is that fraction of 0.2.
  EXPECT_EQ(tiles[0].args[0], 1820);
  EXPECT_EQ(tiles[0].args[2], 6000 - 864);
  EXPECT_FLOAT_EQ(float(tiles[0].args[9]), 0.2f * 864 / 1024) << "the farthest tile fades in";
  Call(*back, 5001);
  EXPECT_EQ(back->work[1], (15.0f + 0.2f) + 0.2f);

  struct Clip_case {
    int sf;
    std::vector<int> clip;
  } clips[] = {{5199, {32, 16, 416, 464}}, {5200, {0, 0, 640, 480}}, {5899, {0, 0, 640, 480}}, {5900, {32, 16, 416, 464}}};
  // The clip is set to the play rect before each call, so the result shows what the call leaves:
  // the whole 640 by 480 screen from 5200 to 5899, the play rect outside that window.
  for (const Clip_case& c : clips) {
    SetClipRect(32, 16, 416, 464);
    Call(*back, c.sf);
    EXPECT_EQ(Clip_after(), c.clip) << c.sf;
  }
  // The final section resets s at 5500 and draws the 4_5 and 4_6 rows under a camera of its own.
  headless::ClearDrawCalls();
  Call(*back, 5500);
  EXPECT_EQ(back->work[0], 1.0f);
  const auto rows = Draws("DrawModelHandle");
  ASSERT_EQ(rows.size(), 60u);
  EXPECT_EQ(rows[0].handle, back->Model(5));
  // Each model draw records the camera in force; its y of 800 matches the 4 final case in the
  // camera table.
  EXPECT_EQ(rows[0].camera[1], 800);
}


// Every scripted background's camera, from its script's formulas, at two or more clock values
// each: the projection centre (none where the script sets none) and the camera's position and
// angles (none where the last placement stays). The shake is at rest.
namespace camera {

// PI as the scripts write it in double, and PI_f for formulas they compute in float, so expected
// angles round the same way.
constexpr double PI = 3.141592653589;
constexpr float PI_f = 3.1415927f;

// In the order of PlaceCamera's arguments: position, then vertical, horizontal and twist angles.
struct Camera {
  double x, y, z, vertical, horizontal, twist;
};

// centred and placed say whether SetCameraCentre and PlaceCamera are expected at all; their values
// are checked only when set, and s and s3 are written into work[0] and work[3] before the call.
struct Case {
  const char* what;
  int background, character, sf;
  float s;    // the call counter in work[0]
  float s3;   // the extra stage's last camera clock in work[3]
  bool centred;
  double centre_x, centre_y;
  bool placed;
  Camera camera;
};

std::vector<Case> Cases() {
  std::vector<Case> out;
  // Background 0: fixed.
  for (int sf : {0, 900}) out.push_back({"0", 0, 0, sf, 0, 0, true, 224, 240, true, {0, 50, 0, -PI / 10000, 0, 0}});
  // Background 1: nothing in the opening; the main scene's fixed camera on the screen centre.
  out.push_back({"1 opening", 1, 0, 100, 0, 0, false, 0, 0, false, {}});
  for (int sf : {330, 2000})
    out.push_back({"1 main", 1, 0, sf, 0, 0, true, 320, 240, true, {520, 340, -600, PI / 4, -PI / 3, 0}});
  // Background 2: the centre and the camera sway with the call counter.
  for (float s : {0.0f, 375.0f}) {
    // At s = 375, c = sin(3PI/4), about 0.7071, and the centre x is 228 + 100 * sin(PI/4), about
    // 298.71.
    const double c = std::sin(s * PI / 500);
    out.push_back({"2", 2, 0, 100, s, 0, true, 228 + 100 * std::sin(s * PI / 1500), 180, true,
                   {320, 500, 0, -PI_f / 20, c * PI_f / 10, c * PI_f / 20}});
  }
  // Background 3: fixed in the opening, drifting from 700.
  out.push_back({"3 opening", 3, 0, 100, 0, 0, true, 225, 220, true, {320, 500, 300, 0, 0, 0}});
  // The angles use sf minus fixed phases, so at 700 the vertical angle's cosine argument is -1250
  // * PI / 2500.
  for (int sf : {700, 3000})
    out.push_back({"3 main", 3, 0, sf, 0, 0, true, 225 + 200 * std::sin((sf - 3200) * PI / 2500),
                   220 + 150 * std::sin((sf - 4200) * PI / 3500), true,
                   {320, 500, 300, PI_f * std::cos((sf - 1950) * PI / 2500) / 6,
                    PI_f * std::sin((sf - 3700) * PI / 3000) / 4, PI_f * std::sin((sf - 4700) * PI / 4000)}});
  // Background 4: the opening, the main section before and after s = 400, the held camera, the
  // high camera, the final section.
  out.push_back({"4 opening", 4, 0, 100, 0, 0, true, 224, 240, true, {320, 500, 0, 0, 0, 0}});
  // Below s = 400 the pitch PI / 20 is the only angle set; centre y grows 0.125 per frame from
  // 400, 105 at 1000 and 230 at 2000.
  out.push_back({"4 main, s below 400", 4, 0, 1000, 300, 0, true, 225 + 50 * std::sin(300 * PI / 350),
                 30 + (1000 - 400) * 0.125, true, {320, 500, 0, PI / 20, 0, 0}});
  // From s = 400 the angles sway with s - 400, here 100.
  out.push_back({"4 main, s from 400", 4, 0, 2000, 500, 0, true, 225 + 50 * std::sin(500 * PI / 350),
                 30 + (2000 - 400) * 0.125, true,
                 {320, 500, 0, PI / 20 + PI * std::sin(100 * PI / 340) / 10, PI * std::sin(100 * PI / 450) / 10, 0}});
  out.push_back({"4 main, held", 4, 0, 4500, 500, 0, false, 0, 0, false, {}});
  out.push_back({"4 main, high", 4, 0, 5200, 500, 0, true, 225, 430, true, {320, 1100, 0, PI_f / 6, 0, 0}});
  out.push_back({"4 final", 4, 0, 6000, 300, 0, true, 225 + 50 * std::sin(300 * PI / 650), 430, true,
                 {320, 800, 0, PI_f / 6, PI * std::sin(300 * PI / 750) / 10, 0}});
  // Background 5: the opening before and after 50, the main scene's pitch before and from 1000.
  out.push_back({"5 opening", 5, 0, 20, 0, 0, true, 225, 430, true, {320, 1700, 0, PI / 3, 0, 0}});
  // 70 is the frames since 50: y = 1700 + 3500 = 5200, z = -10500, and the pitch PI / 3 - 0.35 PI.
  out.push_back({"5 opening, moving", 5, 0, 120, 0, 0, true, 225, 430, true,
                 {320, 1700 + 50 * 70, -150 * 70, PI / 3 - 70 * PI / 200, 0, 0}});
  // Pitch grows as (sf - 800) * PI / 1400 before 1000, PI / 14 at 900, and holds at PI / 7 from
  // 1000.
  for (int sf : {900, 3000})
    out.push_back({"5 main", 5, 0, sf, 0, 0, true, 225, 430, true,
                   {220, 500, 0, sf < 1000 ? (sf - 800) * PI / 1400 : PI / 7, -PI * std::sin(sf * PI / 2340) / 40, 0}});
  // Background 6: one fixed camera, no centre of its own.
  for (int sf : {500, 3000})
    out.push_back({"6", 6, 0, sf, 0, 0, false, 0, 0, true, {10, 300, -1500, 0, PI / 15, -PI / 200}});
  // The extra stage, full form: segments of the timeline, then the circling camera.
  const double t1 = 1000 - 830, t2 = 3000 - 2900;
  // t1 = 170 frames into the segment from 830: x = 10 - 510 = -500 and y = 300 + 340 = 640.
  out.push_back({"7 830-1399", 7, 0, 1000, 0, 0, true, 224, 240, true,
                 {10 - 3 * t1, 300 + 2 * t1, -13000, t1 * PI / 3000, t1 * PI / 4000, 0}});
  out.push_back({"7 2900-3279", 7, 0, 3000, 0, 0, true, 224, 240, true,
                 {900 - 2.3421052 * t2, 1440 - 3 * t2, -13000, 570 * PI / 3000 - t2 * PI / 2000,
                  -0.2330014551 + 0.00061316172 * t2, 0}});
  // Between 3280 and 3649 the centre is set but the last placement stays.
  out.push_back({"7 3280-3649", 7, 0, 3400, 0, 0, true, 224, 240, false, {}});
  out.push_back({"7 4600-5249", 7, 0, 5000, 0, 0, true, 224, 240, true,
                 {220, 1800, 0, PI / 7, -PI * std::sin(5000 * PI / 2340) / 40, 0}});
  out.push_back({"7 5550-6549", 7, 0, 6000, 0, 0, true, 224, 240, true, {500, 8000, -15000, PI / 3, 0, -PI / 6}});
  {
    // work[0] = 100 gives theta = PI / 4, so the camera circles at x about 2121.32 and z about
    // -2121.32, with horizontal angle -theta.
    const double theta = 100 * PI / 400;
    out.push_back({"7 circling", 7, 0, 8050, 100, 0, true, 222, 224, true,
                   {3000 * std::sin(theta), 0, -3000 * std::cos(theta), 0, -theta, 0}});
    // work[3] = 150 gives e = sin(PI / 4), lifting y to about 707.1 and the pitch to about 0.2221.
    const double e = std::sin(150 * PI / 600);
    out.push_back({"7 circling and rising", 7, 0, 9000, 100, 150, true, 222, 224, true,
                   {3000 * std::sin(theta), 1000 * e, -3000 * std::cos(theta), PI * e / 10, -theta, 0}});
  }
  // The extra stage, short form.
  for (int sf : {0, 5000})
    out.push_back({"7 short form", 7, 1, sf, 0, 0, true, 224, 240, true, {10, 300, -13000, 0, 0, 0}});
  return out;
}

}  // namespace camera

// All backgrounds' files are staged once; each case builds a fresh background, presets its two
// counters and makes one call at its clock.
TEST_F(ScriptTest, EachBackgroundPlacesItsCameraAndCentreByItsClock) {
  for (int b = 0; b <= 7; ++b) Files(b);
  for (const camera::Case& c : camera::Cases()) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.sf));
    auto back = Make(c.background, c.character);
    back->work[0] = c.s;
    back->work[3] = c.s3;
    headless::ClearDrawCalls();
    Call(*back, c.sf);
    const auto centres = Draws("SetCameraCentre");
    ASSERT_EQ(centres.size(), c.centred ? 1u : 0u);
    if (c.centred) {
      EXPECT_NEAR(centres[0].args[0], c.centre_x, 1e-3);
      EXPECT_NEAR(centres[0].args[1], c.centre_y, 1e-3);
    }
    const auto cameras = Draws("PlaceCamera");
    ASSERT_EQ(cameras.size(), c.placed ? 1u : 0u);
    if (c.placed) {
      const auto& a = cameras[0].args;
      EXPECT_NEAR(a[0], c.camera.x, 1e-3);
      EXPECT_NEAR(a[1], c.camera.y, 1e-3);
      EXPECT_NEAR(a[2], c.camera.z, 1e-3);
      // Positions are compared to within 1e-3 and angles to within 1e-6.
      EXPECT_NEAR(a[3], c.camera.vertical, 1e-6);
      EXPECT_NEAR(a[4], c.camera.horizontal, 1e-6);
      EXPECT_NEAR(a[5], c.camera.twist, 1e-6);
    }
  }
}

}  // namespace
