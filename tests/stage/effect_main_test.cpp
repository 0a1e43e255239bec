#include <cmath>

#include "stage/effect_main.h"
#include "stage_fixture.h"

namespace {

class EffectTest : public StageTest {
 protected:
  Effect_main& fx = Effect_main::Get_instance();

  int Live() const {
    int n = 0;
    for (const auto& e : fx.effects) n += e->live;
    return n;
  }
  static int Messages(const wchar_t* text) {
    int n = 0;
    for (const auto& c : Draws("DrawFormattedText")) n += c.text == text;
    return n;
  }
};

const wchar_t kEnter_error[] = L"Effect_main->Enter : エフェクトの種類が異常です";
const wchar_t kCalc_error[] = L"Effect_main->Calc : エフェクトの種類が異常です";

TEST_F(EffectTest, PoolTakesTheLowestFreeRecordAndGrowsByOne) {
  EXPECT_EQ(fx.effects.size(), 10u);
  EXPECT_EQ(fx.effect_top, -1);
  EXPECT_EQ(fx.Get(0).kind, Effect_kind::Unused);
  for (int i = 0; i < 10; ++i) fx.Init_effect(fx.New_effect(), Effect_kind::Heat_lines);
  EXPECT_EQ(fx.New_effect(), 10);
  EXPECT_EQ(fx.effect_top, 10);
  fx.Init_effect(10, Effect_kind::Heat_lines);
  fx.Free_effect(4);
  EXPECT_EQ(fx.effect_top, 10);  // below the top: unchanged
  for (int i : {5, 6, 7, 8, 9}) fx.Free_effect(i);
  fx.Free_effect(10);
  EXPECT_EQ(fx.effect_top, 3);
  for (int i : {0, 1, 2, 3}) fx.Free_effect(i);
  EXPECT_EQ(fx.effect_top, -1);
  fx.Get(2).graphic = 77;
  fx.Init_effect(2, Effect_kind::Boss_name);
  EXPECT_EQ(fx.Get(2).graphic, 77);  // kept until the kind sets its own
  EXPECT_EQ(fx.Get(2).scale, 1.0f);
  fx.Reset();
  EXPECT_EQ(fx.effects.size(), 10u);
  EXPECT_EQ(fx.emitters.size(), 10u);
  EXPECT_EQ(fx.effect_top, -1);
  EXPECT_EQ(fx.emitter_top, -1);
}

TEST_F(EffectTest, EveryRequestKindMakesItsRecordsAndBadKindsAreRefused) {
  struct Case {
    int kind;
    int records;  // records made by one request
    bool refused;
  } cases[] = {
      {0, 1, false},  {1, 15, false},  {2, 4, false},  {3, 0, true},   {4, 0, true},   {5, 0, true},
      {6, 1, false},  {7, 1, false},  {8, 0, true},   {9, 1, false},  {10, 1, false}, {11, 0, false},
      {12, 0, false}, {13, 0, false}, {14, 0, true},  {15, 2, false}, {16, 1, false}, {17, 1, false},
      {18, 0, true},  {19, 1, false}, {20, 1, false}, {21, 1, false}, {22, 0, true},  {23, 1, false},
      {24, 20, false}, {25, 1, false}, {26, 1, false}, {27, 1, false}, {28, 1, false}, {29, 2, false},
      {30, 80, false}, {31, 1, false}, {32, 80, false}, {33, 80, false}, {34, 1, false}, {35, 1, false},
      {36, 1, false}, {37, 1, false}, {38, 0, true},  {39, 3, false}, {40, 0, true},  {-1, 0, true},
  };
  for (const Case& c : cases) {
    fx.Reset();
    headless::ClearDrawCalls();
    fx.Enter(c.kind, 10, 20, 1, 1, 1);
    EXPECT_EQ(Live(), c.records) << c.kind;
    EXPECT_EQ(Messages(kEnter_error), c.refused ? 1 : 0) << c.kind;
    EXPECT_EQ(headless::DrawCalls().size(), c.refused ? 1u : 0u) << c.kind;
  }
  fx.Reset();
  fx.Enter(Effect_kind::Boss_defeat, 0, 0, 2, 0, 0);
  EXPECT_EQ(fx.defeat->active, 1);
  EXPECT_EQ(fx.defeat->phase, 2);
  fx.Enter(Effect_kind::Enemy_death, 5, 6, 0, 0, 0);
  EXPECT_EQ(fx.emitter_top, 0);
  EXPECT_EQ(fx.emitters[0]->x, 5.0f);
  fx.Enter(Effect_kind::Bomb_1, 7, 8, 300, 0, 0);
  EXPECT_EQ(fx.special->kind, Effect_kind::Bomb_1);
  const Effect_obj& banner = fx.Get(0);
  EXPECT_EQ(banner.kind, Effect_kind::Bomb_name);
  EXPECT_EQ(banner.x, 256.0f);
  EXPECT_EQ(banner.y, 429.0f);
  EXPECT_EQ(banner.iparam, 300);
}

TEST_F(EffectTest, ShotFlashOfAKindWithoutPictureDrawsNothing) {
  struct Case {
    double mode, a, b;
    int graphic;
  } cases[] = {{0, 3, 2, Bullet_handle(3, 2)}, {1, 5, 0, Bullet_handle(33, 5)}, {0, 45, 0, -1},
               {0, 3, -1, -1},                  {1, 12, 0, -1}};
  for (const Case& c : cases) {
    fx.Reset();
    fx.Enter(Effect_kind::Shot_flash, 0, 0, c.mode, c.a, c.b);
    EXPECT_EQ(fx.Get(0).graphic, c.graphic) << c.mode << " " << c.a << " " << c.b;
  }
  fx.Reset();
  fx.Enter(Effect_kind::Shot_flash, 0, 0, 2, 0, 0);
  EXPECT_EQ(Live(), 0);
}

TEST_F(EffectTest, CalcRunsTheRuleThenMotionAndAgesAFreedRecordOnceMore) {
  fx.Enter(Effect_kind::Gravity_a, 100, 100, 0, 1, 255);  // freed at age 1
  Effect_obj& e = fx.Get(0);
  e.speed = 2;
  fx.Update();
  EXPECT_EQ(e.live, 1);
  fx.Update();
  EXPECT_EQ(e.live, 0);
  EXPECT_EQ(e.x, 104.0f);  // moved in the frame that freed it
  EXPECT_EQ(e.age, 2);
  fx.Draw(Effect_kind::Gravity_a, true);
  EXPECT_TRUE(Draws("DrawImageRotatedF").empty());
  // A record forced to a kind without a rule shows the Calc message and still moves.
  for (int kind : {17, 21, 38, 45}) {
    fx.Reset();
    headless::ClearDrawCalls();
    const int i = fx.New_effect();
    fx.Init_effect(i, kind);
    fx.Get(i).vx = 1;
    fx.Update();
    EXPECT_EQ(Messages(kCalc_error), 1) << kind;
    EXPECT_EQ(fx.Get(i).x, 1.0f) << kind;
  }
}

TEST_F(EffectTest, MotionUsesTheHeadingWhenMovingAndRoundsTheCosineToFloat) {
  fx.Enter(Effect_kind::Smoke_single, 10, 10, 0.3, 0, 0);
  Effect_obj& e = fx.Get(0);
  const double angle = e.angle;
  fx.Update();  // speed 0.1 after the rule
  EXPECT_EQ(e.x, 10.0f + static_cast<float>(std::cos(0.3)) * 0.1f);
  EXPECT_EQ(e.angle, angle);
}

TEST_F(EffectTest, GaugeSparkWobbleRoundsItsSineToFloat) {
  const int i = fx.New_effect();
  fx.Init_effect(i, Effect_kind::Gauge_extend);
  Effect_obj& e = fx.Get(i);
  e.x = 0.11f;
  e.y = 0.11f;
  e.iparam = 1;
  e.age = 1;
  fx.Update();
  EXPECT_EQ(e.x, 0.11f + static_cast<float>(std::sin(0.06283185307178)) * 1);  // bit-exact
  EXPECT_EQ(e.y, 0.11f + static_cast<float>(std::cos(0.06283185307178)) * 1);
}

TEST_F(EffectTest, UpdateReachesRecordsMadeDuringTheWalkAndStopsWhilePaused) {
  fx.Enter(Effect_kind::Stage_text, 0, 0, 0, 500, 0);
  fx.paused = 1;
  fx.Update();
  EXPECT_EQ(fx.Get(0).age, 0);
  fx.Draw(Effect_kind::Stage_text, false);
  EXPECT_EQ(Draws("DrawImageRotatedF").size(), 1u);  // still drawn
  fx.paused = 0;
  // While record 0 is advanced, a request appends record 1 above the top: the same walk reaches it.
  fx.calc_probe = [](int index) {
    if (index == 0 && Effect_main::Get_instance().Get(0).age == 0)
      Effect_main::Get_instance().Enter(Effect_kind::Stage_text, 5, 5, 0, 500, 0);
  };
  fx.Update();
  fx.calc_probe = nullptr;
  EXPECT_EQ(fx.effect_top, 1);
  EXPECT_EQ(fx.Get(0).age, 1);
  EXPECT_EQ(fx.Get(1).age, 1) << "made in the walk and advanced in the same frame";
}

TEST_F(EffectTest, DrawTraceOfTheBlendModes) {
  Play_rect area{40, 20, 424, 468};
  fx.play_rect = &area;
  fx.graph[Effect_graph::Heat_line] = 55;
  fx.graph[Effect_graph::Warning] = 56;
  fx.graph[Effect_graph::Full_power] = 57;
  fx.Enter(Effect_kind::Heat_lines, 5, 6, 0, 1, 1);  // flicker, tinted
  fx.Enter(Effect_kind::Heat_lines, 5, 6, 0, 1, 0);
  SetBlendState(kBlendAlpha, 99);  // a blend-None record inherits this
  SeedRandom(3);  // the first draw is 6097
  fx.Draw(Effect_kind::Heat_lines, true);
  EXPECT_EQ(Draws_since_seed(3), 2);  // one per live heat line
  auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].blend_mode, kBlendAdd);
  EXPECT_EQ(draws[0].blend_param, 173);  // 150 + int(6097 * 210 / 10000.0 - 105.0)
  EXPECT_EQ(draws[1].blend_param, 10);
  EXPECT_EQ(draws[0].tint[2], 255);  // colour 1: (55, 55, 255)
  EXPECT_EQ(draws[0].tint[0], 55);
  EXPECT_EQ(draws[0].clip[0], 40);
  EXPECT_EQ(draws[0].args[0], 45.0f);
  EXPECT_EQ(draws[0].handle, 55);
  EXPECT_EQ(CurrentDrawState().clip[0], 0);
  EXPECT_EQ(CurrentDrawState().tint[0], 255);
  EXPECT_EQ(Sampling(), kSampleBilinear);  // restored after each index

  headless::ClearDrawCalls();
  fx.Enter(Effect_kind::Full_power, 0, 0, 0, 0, 0);  // blend None
  SetBlendState(kBlendAlpha, 99);
  fx.Draw(Effect_kind::Full_power, false);
  draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].blend_mode, kBlendAlpha);
  EXPECT_EQ(draws[0].blend_param, 99);
  EXPECT_EQ(draws[0].clip[0], 0);
  SetBlendState(kBlendNone, 0);
}

TEST_F(EffectTest, MultiImageKindsDrawInTheirOrder) {
  for (int i = 0; i < Effect_main::kGraph_count; ++i) fx.graph[i] = 5000 + i;
  fx.Enter(Effect_kind::Stage_text, 100, 200, 3, 500, 0);
  fx.Get(0).alpha = 180;
  fx.Draw(Effect_kind::Stage_text, true);
  const auto rects = Draws("DrawRectangle");
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].args[0], 32 + 100 - 105);
  EXPECT_EQ(rects[0].args[3], 16 + 200 + 222);
  EXPECT_EQ(rects[0].blend_param, 130);
  EXPECT_EQ(Draws("DrawImageRotatedF")[0].handle, 5000 + 849 + 3);

  fx.Reset();
  headless::ClearDrawCalls();
  fx.Enter(Effect_kind::Flash_1, 0, 0, 0, 0, 0);
  fx.Enter(Effect_kind::Bomb_0, 0, 0, 300, 0, 0);
  fx.Draw(Effect_kind::Flash_name, true);
  fx.Draw(Effect_kind::Bomb_name, true);
  const auto draws = Draws("DrawImageRotatedF");
  ASSERT_EQ(draws.size(), 4u);
  EXPECT_EQ(draws[0].handle, 5000 + 117);  // the frame, then the name
  EXPECT_EQ(draws[1].handle, 5000 + 114);
  EXPECT_EQ(draws[2].handle, 5000 + 110);  // the banner, then its text
  EXPECT_EQ(draws[3].handle, 5000 + 107);
}

TEST_F(EffectTest, RandFlickerMakesOneDraw) {
  SeedRandom(1);  // the first draw is 8839: 8839 * 210 / 10000.0 - 105.0 = 80.619
  EXPECT_EQ(Rand_flicker(), 80);
  EXPECT_EQ(Draws_since_seed(1), 1);
}

TEST_F(EffectTest, GraphLookupOutsideTheTableIsNothing) {
  EXPECT_EQ(fx.Graph(-1), -1);
  EXPECT_EQ(fx.Graph(900), -1);
  fx.Enter(Effect_kind::Boss_name, 0, 0, 4000, 0, 0);
  EXPECT_EQ(fx.Get(0).graphic, -1);
}

TEST_F(EffectTest, ResetForgetsThePositionsOfTheRun) {
  Vec2 player{1, 2};
  fx.player_pos = &player;
  fx.Enter(Effect_kind::Barrier_end, 0, 0, 0, 0, 0);
  fx.Update();
  EXPECT_EQ(fx.Get(0).x, 1.0f);
  fx.Reset();
  EXPECT_EQ(fx.player_pos, nullptr);
  fx.Enter(Effect_kind::Barrier_end, 9, 9, 0, 0, 0);
  fx.Update();  // no position to follow: it stays
  EXPECT_EQ(fx.Get(0).x, 9.0f);
}

TEST_F(EffectTest, IndicesOutsideThePoolAreHarmlessAndReported) {
  fx.Enter(Effect_kind::Boss_name, 1, 2, 0, 0, 0);
  for (int bad : {-1, 10, 4000}) {
    headless::ClearDebugLines();
    EXPECT_EQ(fx.Get(bad).live, 0) << bad;
    fx.Init_effect(bad, Effect_kind::Boss_name);  // into the spare
    EXPECT_EQ(fx.Get(bad).live, 0) << bad;
    fx.Free_effect(bad);
    fx.Start_emitter(bad);
    fx.Free_emitter(bad);
    EXPECT_EQ(headless::DebugLines().size(), 6u) << bad;
  }
  EXPECT_EQ(fx.effect_top, 0);
  EXPECT_EQ(fx.emitter_top, -1);
  EXPECT_EQ(Live(), 1);
  fx.Free_effect(0);
  fx.Free_effect(-1);  // -1 is the emptied pool's top too
  EXPECT_EQ(fx.effect_top, -1);
}

// Motion at inputs where the readings part: the cosine rounded to float, a float product and a float
// sum; the product or the whole step in double gives another position.
TEST_F(EffectTest, MotionIsFloatAtInputsWhereDoubleDiffers) {
  const float x0 = 2.75f, speed = 6.5f;
  const double d = 4.25;
  const float expected = Float_step(x0, d, speed);
  for (int moving : {1, 0}) {
    fx.Reset();
    const int i = fx.New_effect();
    fx.Init_effect(i, Effect_kind::Heat_lines);  // a rule that leaves the motion alone
    Effect_obj& e = fx.Get(i);
    e.x = x0;
    e.speed = speed;
    e.moving = static_cast<uint8_t>(moving);
    (moving ? e.heading : e.angle) = d;
    fx.Update();
    EXPECT_EQ(e.x, expected) << "moving " << moving;
  }
}

// RandomUpTo calls per effect kind, counted on the generator: at the request, in the first two
// update frames (t = 0 and t = 1, so the barrier ring's even-frame draws show) and in one drawn
// frame of every kind. Kinds 1, 12, 13 and 19 to 21 belong to the screen sequences and are left out.
TEST_F(EffectTest, RandomDrawsPerKindAtTheRequestPerFrameAndPerDraw) {
  struct Case {
    int kind;
    double p1, p2, p3;
    int at_enter, first_frame, second_frame, drawn_frame;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 0, 0, 0, 0},     {2, 3, 0, 0, 0, 0, 0, 0},     {6, 0, 500, 0, 0, 0, 0, 0},
      {7, 1, 1, 0, 0, 0, 0, 0},     {9, 1, 0, 0, 1, 1, 1, 0},     {10, 1, 2, 0, 0, 0, 0, 0},
      {10, 0, 3, 2, 0, 0, 0, 0},    {11, 0, 0, 0, 0, 0, 0, 0},    {15, 0, 0, 0, 0, 1, 1, 0},
      {16, 0, 0, 0, 0, 0, 0, 0},    {17, 0, 0, 0, 0, 0, 0, 0},    {23, 10, 1, 0, 0, 2, 0, 0},
      {24, 0, 0, 0, 80, 0, 0, 0},   {25, 1, 0, 0, 1, 0, 0, 0},    {26, 0, 0, 0, 0, 0, 0, 0},
      {27, 0, 0, 0, 0, 0, 0, 0},    {28, 0, 0, 0, 0, 0, 0, 0},    {29, 0.5, 0, 0, 2, 0, 0, 0},
      {30, 0, 0, 0, 160, 160, 160, 0}, {31, 0.5, 0, 0, 1, 0, 0, 0}, {32, 0, 0, 0, 160, 160, 160, 0},
      {33, 0, 0, 0, 160, 0, 0, 0},  {34, 0.5, 2, 1, 0, 0, 0, 1},  {35, 0.5, 1, 200, 0, 0, 0, 0},
      {36, 0.5, 0, 0, 0, 0, 0, 0},  {37, 100, 100, 0, 4, 0, 0, 0}, {39, 0, 0, 0, 7, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    fx.Reset();
    SeedRandom(21);
    fx.Enter(c.kind, 100, 120, c.p1, c.p2, c.p3);
    EXPECT_EQ(Draws_since_seed(21), c.at_enter);
    SeedRandom(22);
    fx.Update();
    EXPECT_EQ(Draws_since_seed(22), c.first_frame);
    SeedRandom(23);
    fx.Update();
    EXPECT_EQ(Draws_since_seed(23), c.second_frame);
    SeedRandom(24);
    for (int kind = 0; kind < 40; ++kind) fx.Draw(kind, true);
    EXPECT_EQ(Draws_since_seed(24), c.drawn_frame);
  }
  // Draws are per live record: two heat lines draw two numbers in a drawn frame.
  fx.Reset();
  fx.Enter(Effect_kind::Heat_lines, 0, 0, 0, 1, 0);
  fx.Enter(Effect_kind::Heat_lines, 0, 0, 0, 1, 2);
  SeedRandom(25);
  fx.Draw(Effect_kind::Heat_lines, true);
  EXPECT_EQ(Draws_since_seed(25), 2);
}

// Each draw records the sampling in force: a record at scale exactly 1.0 is drawn nearest even in
// the smooth colour mode, any other scale bilinear, and the mode of the colour option follows every
// record, live or not.
TEST_F(EffectTest, ScaleExactlyOneDrawsNearestAndEveryOtherScaleBilinear) {
  const float just_above_one = std::nextafter(1.0f, 2.0f);
  for (int colour_mode : {0, 1}) {
    SCOPED_TRACE(colour_mode);
    fx.Reset();
    headless::ClearDrawCalls();
    SAVE_dat::Get_instance().config.colour_mode = colour_mode;
    for (float scale : {1.0f, just_above_one, 0.5f, 1.0f}) {
      const int i = fx.New_effect();
      fx.Init_effect(i, Effect_kind::Gravity_a);
      fx.Get(i).scale = scale;
    }
    SetSamplingMode(kSampleBilinear);
    fx.Draw(Effect_kind::Gravity_a, true);
    const auto draws = Draws("DrawImageRotatedF");
    ASSERT_EQ(draws.size(), 4u);
    const int smooth = colour_mode == 0 ? kSampleBilinear : kSampleNearest;
    EXPECT_EQ(draws[0].sampling, kSampleNearest);
    EXPECT_EQ(draws[1].sampling, smooth);
    EXPECT_EQ(draws[2].sampling, smooth);
    EXPECT_EQ(draws[3].sampling, kSampleNearest);
    EXPECT_EQ(Sampling(), smooth);
  }
  SAVE_dat::Get_instance().config.colour_mode = 0;
}

}  // namespace
