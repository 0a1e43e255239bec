// The multi-record effects: the boss-defeat timeline, the explosion emitters (with their walk that
// stops one short), the spell-card cut-in and the bombs' screen effects, counted in random draws,
// records, sounds and draws.
#include <vector>

#include "platform/drawing.h"
#include "shell/game_spd.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/screen_impact.h"
#include "stage_fixture.h"

namespace {

// Each test here shares the game-speed, screen-shake and flash singletons with the effects, so
// SetUp and TearDown put all three back to rest around the test.
class SequenceTest : public StageTest {
 protected:
  // A reference to the singleton, so its records outlive the test unless TearDown's Reset clears
  // them.
  Effect_main& fx = Effect_main::Get_instance();

  // Stopping the shake and flash here means a later EXPECT_TRUE(active) can only be met by
  // something the test itself started.
  void SetUp() override {
    StageTest::SetUp();
    Game_spd::Get_instance().Reset();
    SCREEN_IMPACT::Get_instance().Stop();
    FLASH_SCREEN::Get_instance().Stop();
  }
  // The effects are reset first and the base TearDown runs last, so the tile images are released
  // before the kit behind StageTest shuts down.
  void TearDown() override {
    fx.Reset();  // releases the bomb tiles while this kit still runs
    Game_spd::Get_instance().Reset();
    SCREEN_IMPACT::Get_instance().Stop();
    FLASH_SCREEN::Get_instance().Stop();
    StageTest::TearDown();
  }

  // Each bool sum adds 0 or 1, so the result is the number of records that are both live and of
  // this kind.
  int Live(int kind) const {
    int n = 0;
    for (const auto& e : fx.effects) n += e->live && e->kind == kind;
    return n;
  }
  // Zeroing every slot's request means Sound_requested afterwards reports only sounds asked for by
  // the next call.
  static void Clear_sounds() {
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
  }
  // One call of `step` and the random draws it made.
  template <typename F>
  static int Draws_of(F step) {
    // The difference of the global draw counter taken around one call; the cast to int assumes one
    // step draws far fewer than INT_MAX values.
    const uint64_t before = RandomDrawCount();
    step();
    return static_cast<int>(RandomDrawCount() - before);
  }
};

// A defeat entered at phase 0 runs 101 calls in phase 0, 51 in phase 1 and 201 in phase 2, 353 in
// all, before it goes inactive.
TEST_F(SequenceTest, DefeatTimelineFromPhaseZero) {
  Vec2 boss{100, 80};
  // The boss position must be set before Enter, because the sparks and petals start from it (x 100
  // is checked below).
  fx.boss_pos = &boss;
  fx.Enter(Effect_kind::Boss_defeat, 0, 0, 0, 0, 0);
  struct Step {
    int phase, frame;  // before the call
    int draws;
    bool shot_00, shot_01, spell, boss_end;
  };
  // The call number of each phase's frame: phase 0 from call 0, phase 1 from 101, phase 2 from 152.
  std::vector<int> draws;
  std::vector<std::vector<bool>> sounds;
  int calls = 0;
  bool slow_seen = false;
  // The 1000-call cap turns a timeline that never ends into a failed ASSERT_EQ on the count rather
  // than a hung test.
  while (fx.defeat->active && calls < 1000) {
    Clear_sounds();
    // Phase and frame are read before Update, because the table below is keyed by the state each
    // call starts from.
    const int phase = fx.defeat->phase, f = fx.defeat->frame;
    draws.push_back(Draws_of([&] { fx.Update(); }));
    sounds.push_back({Sound_requested(Se_id::E_shot_00), Sound_requested(Se_id::E_shot_01),
                      Sound_requested(Se_id::Spell_0), Sound_requested(Se_id::Boss_end)});
    // Slow motion is switched on by the call that starts phase 1, with a counter of 150.
    if (phase == 1 && f == 0) {
      EXPECT_TRUE(Game_spd::Get_instance().slow);
      EXPECT_EQ(Game_spd::Get_instance().counter, 150);
      slow_seen = true;
    }
    // The call that starts phase 2 sets a 15-pixel shake in both directions for 50 frames.
    if (phase == 2 && f == 0) {
      EXPECT_TRUE(SCREEN_IMPACT::Get_instance().active);
      EXPECT_EQ(SCREEN_IMPACT::Get_instance().amp_x, 15.0f);
      EXPECT_EQ(SCREEN_IMPACT::Get_instance().amp_y, 15.0f);
      EXPECT_EQ(SCREEN_IMPACT::Get_instance().frames, 50);
    }
    ++calls;
  }
  EXPECT_TRUE(slow_seen);
  ASSERT_EQ(calls, 101 + 51 + 201);
  // Rows read as phase, frame, draws, then the four sounds; at phase 2 frame 5 the 55 petals take
  // 7 draws each (x, y, angle, heading, speed, scale, picture), 385, plus 2 more, giving 387.
  const Step table[] = {
      {0, 0, 3, true, true, false, false},     {0, 1, 0, false, false, false, false},
      {0, 5, 3, false, false, false, false},   {0, 10, 3, true, true, false, false},
      {0, 99, 0, false, false, false, false},  {0, 100, 3, true, true, false, false},
      {1, 0, 1 + 3 + 14, false, true, true, true},
      {1, 1, 0, false, false, false, false},   {1, 3, 14, false, false, false, false},
      {1, 20, 1 + 3, false, true, true, true}, {1, 48, 3 + 14, false, false, false, false},
      {1, 49, 0, false, false, false, false},  {1, 50, 3, false, false, false, false},
      {2, 0, 0, false, false, false, true},    {2, 5, 55 * 7 + 2, false, false, false, false},
      {2, 6, 0, false, false, false, false},   {2, 200, 0, false, false, false, false},
  };
  for (const Step& s : table) {
    // Turns a phase and frame into the call index: phase 1 frame 20 is call 121, and phase 2 frame
    // 5 is call 157.
    const int call = (s.phase == 0 ? 0 : s.phase == 1 ? 101 : 152) + s.frame;
    SCOPED_TRACE(testing::Message() << "phase " << s.phase << " frame " << s.frame);
    EXPECT_EQ(draws[call], s.draws);
    EXPECT_EQ(sounds[call], (std::vector<bool>{s.shot_00, s.shot_01, s.spell, s.boss_end}));
  }
  // A spark's draws: angle, heading, speed.
  fx.Reset();
  fx.boss_pos = &boss;
  fx.Enter(Effect_kind::Boss_defeat, 0, 0, 0, 0, 0);
  // Seeding, drawing three values and seeding again lets the test know the values the next Update
  // will take, since the spark's draws are its first.
  SeedRandom(55);
  int rs[3];
  for (int& v : rs) v = RandomUpTo(10000);
  SeedRandom(55);
  fx.Update();
  const Effect_obj& spark = fx.Get(0);
  // The draw 0..10000 maps onto -2π..2π: for example r = 2500 gives 2500 × 4π / 10000 − 2π = −π.
  EXPECT_EQ(spark.angle, rs[0] * 12.566370614356 / 10000 - 6.283185307178);
  // The heading spans −π/2..π/2, so r = 5000 gives 0.
  EXPECT_EQ(spark.heading, rs[1] * 3.141592653589 / 10000 - 1.5707963267945);
  // The speed is worked in float and spans 6 ± 2: r = 5000 gives 2 − 2 + 6 = 6.
  EXPECT_EQ(spark.speed, (static_cast<float>(rs[2]) * 4 / 10000 - 2) + 6);
  EXPECT_EQ(spark.x, 100.0f);

  // The final blast alone.
  fx.Reset();
  Game_spd::Get_instance().Reset();
  fx.boss_pos = &boss;
  // The fourth argument 2 starts the timeline at its final blast; five updates bring it to the
  // frame where the petals appear.
  fx.Enter(Effect_kind::Boss_defeat, 0, 0, 2, 0, 0);
  for (int i = 0; i < 5; ++i) fx.Update();
  SeedRandom(56);
  int r[7];
  for (int& v : r) v = RandomUpTo(10000);
  SeedRandom(56);
  fx.Update();
  {
    // A petal's draws: x, y, angle, heading, speed, scale, then its picture.
    const Effect_obj& p = fx.Get(0);
    // The ±10 offset is truncated toward zero before it is added: r = 0 gives −10, and r = 9999
    // gives 9.998, which truncates to 9.
    EXPECT_EQ(p.x, 100.0f + static_cast<int>(r[0] * 20 / 10000.0 - 10));
    EXPECT_EQ(p.y, 80.0f + static_cast<int>(r[1] * 20 / 10000.0 - 10));
    EXPECT_EQ(p.angle, r[2] * 12.566370614356 / 10000 - 6.283185307178);
    EXPECT_EQ(p.heading, r[3] * 12.566370614356 / 10000 - 6.283185307178);
    EXPECT_EQ(p.speed, (static_cast<float>(r[4]) * 8 / 10000 - 4) + 6);
    // The scale step is truncated too, so scales come in whole steps from 0.5 to 4.5 around 2.5.
    EXPECT_EQ(p.scale, 2.5f + static_cast<int>(r[5] * 4 / 10000.0 - 2));
  }
  // Petals and the flash are told apart by mode: 2 for petals, each at alpha 155, and 1 for the
  // single flash.
  int petals = 0, flashes = 0;
  for (const auto& e : fx.effects) {
    if (!e->live) continue;
    if (e->mode == 2) {
      ++petals;
      EXPECT_NEAR(e->x, 100, 11);
      EXPECT_EQ(e->alpha, 155.0f);
    }
    if (e->mode == 1) ++flashes;
  }
  EXPECT_EQ(petals, 55);
  EXPECT_EQ(flashes, 1);
  EXPECT_FALSE(Game_spd::Get_instance().slow) << "the final blast alone has no slow motion";
  // The count starts at 6 for the five updates and the seeded one already made, so 201 matches the
  // phase 2 length seen in the full run.
  int more = 6;
  while (fx.defeat->active) {
    fx.Update();
    ++more;
  }
  EXPECT_EQ(more, 201);
}

// With one emitter it is the top and the walk over emitters below the top never reaches it; a
// second emitter lets the first advance.
TEST_F(SequenceTest, AnEmitterAtTheTopWaitsForOneAboveIt) {
  fx.Enter(Effect_kind::Enemy_death, 10, 20, 0, 0, 0);
  EXPECT_EQ(Draws_of([&] { fx.Update(); }), 0);
  EXPECT_EQ(fx.emitters[0]->frame, 0) << "a lone emitter at the top is not advanced";
  fx.Enter(Effect_kind::Enemy_death, 50, 60, 0, 0, 0);
  // emitter_top is the highest emitter index in use, 1 after two entries.
  ASSERT_EQ(fx.emitter_top, 1);
  std::vector<int> draws;
  for (int i = 0; i < 14; ++i) draws.push_back(Draws_of([&] { fx.Update(); }));
  // The advancing emitter takes 5 draws on its first frame and 4 on every second frame after that,
  // 0 in between.
  EXPECT_EQ(draws, (std::vector<int>{5, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0, 4, 0}));
  EXPECT_EQ(fx.emitters[0]->live, 0) << "freed at its frame 13";
  EXPECT_EQ(fx.emitters[1]->live, 1);
  EXPECT_EQ(fx.emitters[1]->frame, 0) << "the second waits while it is the top";
  EXPECT_EQ(fx.emitter_top, 1);
  // The records the first emitter spawned stay live after the emitter itself is freed.
  EXPECT_EQ(Live(Effect_kind::Enemy_death_b) + Live(Effect_kind::Enemy_death) > 0, true);
  // The flash and the seven particles, all at the first emitter's place.
  fx.Reset();
  fx.Enter(Effect_kind::Enemy_death, 10, 20, 0, 0, 0);
  fx.Enter(Effect_kind::Enemy_death, 50, 60, 0, 0, 0);
  fx.Update();
  const Effect_obj& flash = fx.Get(0);
  EXPECT_EQ(flash.kind, Effect_kind::Enemy_death_b);
  EXPECT_EQ(flash.blend, Effect_blend::Alpha);
  EXPECT_EQ(flash.scale, 0.5f);
  const Effect_obj& particle = fx.Get(1);
  EXPECT_EQ(particle.kind, Effect_kind::Enemy_death);
  EXPECT_EQ(particle.moving, 1);
  EXPECT_EQ(particle.blend, Effect_blend::Add);
  // Particle speeds lie in 3..9, the range the test allows.
  EXPECT_GE(particle.speed, 3.0f);
  EXPECT_LE(particle.speed, 9.0f);
}

TEST_F(SequenceTest, CutInRecordsTintsAndLife) {
  // Storing 5000 + i means each record's graphic minus 5000 gives back the graph index it used.
  for (int i = 0; i < Effect_main::kGraph_count; ++i) fx.graph[i] = 5000 + i;
  // One row per colour value 0..9, giving record 0's expected red, green and blue tint.
  const int kTint[10][3] = {{0, 205, 0},   {120, 80, 23}, {105, 105, 205}, {105, 105, 105}, {205, 0, 0},
                            {0, 0, 205},   {205, 0, 205}, {255, 255, 255}, {186, 175, 146}, {0, 0, 0}};
  for (int colour = 0; colour <= 9; ++colour) {
    SCOPED_TRACE(colour);
    fx.Reset();
    // The graph is filled again after each Reset, because Reset also writes to graph entries.
    for (int i = 0; i < Effect_main::kGraph_count; ++i) fx.graph[i] = 5000 + i;
    // Colour is the fourth argument and portrait 4 the fifth; the cut-in makes records 0 through
    // 14, so effect_top is 14.
    fx.Enter(Effect_kind::Spell_cutin, 0, 0, colour, 4, 0);
    ASSERT_EQ(fx.effect_top, 14);
    const int modes[15] = {1, 1, 1, 1, 2, 3, 4, 5, 6, 6, 6, 6, 7, 7, 8};
    // The last record's picture is graph index 19 + portrait, so portrait 4 uses graph[23].
    const int graphics[15] = {88, 89, 90, 91, 92, 93, 94, 95, 96, 96, 96, 96, 97, 97, 19 + 4};
    for (int i = 0; i < 15; ++i) {
      const Effect_obj& e = fx.Get(i);
      EXPECT_EQ(e.kind, Effect_kind::Spell_cutin);
      EXPECT_EQ(e.mode, modes[i]) << i;
      EXPECT_EQ(e.graphic, 5000 + graphics[i]) << i;
      // Only the first eight records are tinted.
      EXPECT_EQ(e.tint, i < 8 ? 1 : 0) << i;
    }
    EXPECT_EQ(fx.Get(0).tint_r, kTint[colour][0]);
    EXPECT_EQ(fx.Get(0).tint_g, kTint[colour][1]);
    EXPECT_EQ(fx.Get(0).tint_b, kTint[colour][2]);
  }
  // The streak's heading is rounded to float before its angle is taken.
  EXPECT_EQ(fx.Get(8).heading, static_cast<double>(static_cast<float>(0.78539816339725)));
  EXPECT_EQ(fx.Get(8).angle, static_cast<double>(static_cast<float>(0.78539816339725)) + 1.5707963267945);
  // The portrait record starts at x 484.
  EXPECT_EQ(fx.Get(14).x, 384 + 100.0f);
  // The rings cycle through 97..102 every 3 frames in opposite orders.
  std::vector<int> ring0, ring1;
  // The loop makes 200 updates, and update a runs the records' Calc at age a.
  for (int a = 0; a < 200; ++a) {
    fx.Update();  // the Calc at age a
    if (a < 20) {
      ring0.push_back(fx.Get(12).graphic - 5000);
      ring1.push_back(fx.Get(13).graphic - 5000);
    }
    if (a == 198) {
      EXPECT_EQ(fx.effect_top, 14) << "still there at age 199";
    }
  }
  // Ring 0 starts at 102 and steps down one picture every three frames to 97, then wraps to 102 at
  // age 18; ring 1 climbs from 97 in the same rhythm.
  EXPECT_EQ(ring0, (std::vector<int>{102, 102, 102, 101, 101, 101, 100, 100, 100, 99, 99, 99, 98, 98, 98, 97, 97, 97,
                                     102, 102}));
  EXPECT_EQ(ring1, (std::vector<int>{97, 97, 97, 98, 98, 98, 99, 99, 99, 100, 100, 100, 101, 101, 101, 102, 102, 102,
                                     97, 97}));
  // The 201st update, at age 200, frees every cut-in record.
  fx.Update();
  EXPECT_EQ(fx.effect_top, -1) << "all freed at age 200";
  // A portrait number outside the stage's 25 shows none.
  for (int portrait : {-1, 25}) {
    fx.Reset();
    fx.Enter(Effect_kind::Spell_cutin, 0, 0, 0, portrait, 0);
    EXPECT_EQ(fx.Get(14).graphic, -1) << portrait;
  }
}

// Each Draw_special(19) call advances the bomb one frame and draws it; the field is captured and
// cut into tiles on frame 160.
TEST_F(SequenceTest, CharacterZeroBombCracksTheFieldIntoTiles) {
  fx.Enter(Effect_kind::Bomb_0, 100, 200, 300, 0, 0);
  std::vector<int> draws;
  for (int f = 0; f <= 160; ++f) {
    headless::ClearDrawCalls();
    Clear_sounds();
    draws.push_back(Draws_of([&] { fx.Draw_special(19); }));
    if (f == 0) {
      EXPECT_TRUE(Sound_requested(Se_id::Bom_00));
    }
    if (f == 30) {
      EXPECT_TRUE(Sound_requested(Se_id::Bom_01));
    }
  }
  // Every frame before 160 makes exactly 20 random draws; ASSERT stops at the first frame that
  // does not.
  for (int f = 0; f < 160; ++f) ASSERT_EQ(draws[f], 20) << f;
  // The extra 920 on frame 160 is two draws for each of the 460 tiles.
  EXPECT_EQ(draws[160], 20 + 920);
  const auto captures = Draws("CaptureDrawTarget");
  ASSERT_EQ(captures.size(), 1u);
  // The capture covers the 384 × 448 field placed at offset (32, 16), from (32, 16) to (416, 464).
  EXPECT_EQ(captures[0].args, (std::vector<double>{32, 16, 416, 464}));
  EXPECT_GT(captures[0].handle, 0);
  // 460 tiles are 20 columns of 20 pixels across 384 and 23 rows of 20 pixels down 448.
  EXPECT_EQ(Live(Effect_kind::Bomb_0), 460);
  // The last column and row are the clipped 4- and 8-pixel edges of the 384 x 448 capture.
  int w = 0, h = 0;
  // Tile images sit at kBomb_tiles + 28 × column + row; column 19 holds only 384 − 19 × 20 = 4
  // pixels.
  ASSERT_EQ(GetImageSize(fx.graph[Effect_main::kBomb_tiles + 28 * 19 + 0], &w, &h), 0);
  EXPECT_EQ(w, 4);
  ASSERT_EQ(GetImageSize(fx.graph[Effect_main::kBomb_tiles + 28 * 0 + 22], &w, &h), 0);
  EXPECT_EQ(h, 8);
  // Tile records follow the banner column by column, 23 to a column, so column 19 row 22 is record
  // 1 + 19 × 23 + 22 = 460.
  const Effect_obj& corner = fx.Get(1 + 19 * 23 + 22);  // after the bomb's name banner
  // Tile records are placed at tile centres: 380 + 4 / 2 = 382 across and 440 + 8 / 2 = 444 down.
  EXPECT_EQ(corner.x, 382.0f);
  EXPECT_EQ(corner.y, 444.0f);
  EXPECT_EQ(corner.graphic, fx.graph[Effect_main::kBomb_tiles + 28 * 19 + 22]);
  // The disc and cracks are drawn before the capture, the white cover after it.
  const auto& calls = headless::DrawCalls();
  // Ends as the index of the last capture, the only one here.
  size_t capture_at = 0;
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].op == "CaptureDrawTarget") capture_at = i;
  EXPECT_EQ(calls[0].op, "DrawCircleShape");
  EXPECT_EQ(calls[0].tint[0], 226) << "the disc is a tinted white shape";
  EXPECT_EQ(calls.back().op, "DrawRectangle");
  EXPECT_GT(calls.size() - 1, capture_at);

  {
    // The cracks take dy before dx: the first crack of frame 161 from a known seed.
    SeedRandom(77);
    // Drawn in the order the crack uses them, dy first, then dx.
    const int ry = RandomUpTo(10000);
    const int rx = RandomUpTo(10000);
    // 161 / 5 is integer division, 32, and 0.0006 × 161³ = 0.0006 × 4173281 ≈ 2503.97, so rho ≈
    // 2535.97.
    const double rho = 161 / 5 + 0.0006 * (161 * 161 * 161);
    SeedRandom(77);
    headless::ClearDrawCalls();
    fx.Draw_special(19);
    // The frame is held at 161 so the paused call below can be checked against it.
    fx.special->frame = 161;
    const auto lines = Draws("DrawLineSegment");
    ASSERT_EQ(lines.size(), 10u);
    // 132 and 216 are the bomb's place (100, 200) plus the field offset (32, 16).
    EXPECT_EQ(lines[0].args[2], static_cast<int>(132.0f + (rx * 2 * rho / 10000 - rho)));
    EXPECT_EQ(lines[0].args[3], static_cast<int>(216.0f + (ry * 2 * rho / 10000 - rho)));
    EXPECT_NE(rx, ry);
  }
  // Pausing freezes it; a new request restarts it; another capture releases the old tiles.
  const int old_tile = fx.graph[Effect_main::kBomb_tiles];
  // While paused, a draw call takes no random draws and leaves the frame where it was.
  fx.paused = 1;
  EXPECT_EQ(Draws_of([&] { fx.Draw_special(19); }), 0);
  EXPECT_EQ(fx.special->frame, 161);
  fx.paused = 0;
  // Entering again while the old tiles exist restarts the bomb at frame 0.
  fx.Enter(Effect_kind::Bomb_0, 100, 200, 300, 0, 0);
  EXPECT_EQ(fx.special->frame, 0);
  for (int f = 0; f <= 160; ++f) fx.Draw_special(19);
  // GetImageSize returns −1 for a handle that has been released.
  EXPECT_EQ(GetImageSize(old_tile, &w, &h), -1) << "the first bomb's tiles are released";
  EXPECT_EQ(GetImageSize(fx.graph[Effect_main::kBomb_tiles], &w, &h), 0);
  // With the 161 calls above, this makes 351 calls, frames 0 through 350, after which the bomb is
  // inactive.
  for (int f = 161; f <= 350; ++f) fx.Draw_special(19);
  EXPECT_EQ(fx.special->active, 0) << "ends at its frame 350";
  fx.Reset();
  // Reset leaves 0 in the first tile slot.
  EXPECT_EQ(fx.graph[Effect_main::kBomb_tiles], 0);
}

// The circles are centred on the player plus the field offset (32, 16) each frame, and they shrink
// by 0.0006 f³: at f = 100 the outer radius is 1500 − 600 = 900.
TEST_F(SequenceTest, CharacterOneBombCirclesFollowThePlayer) {
  Vec2 player{100, 300};
  fx.player_pos = &player;
  fx.Enter(Effect_kind::Bomb_1, 0, 0, 300, 0, 0);
  for (int f = 0; f < 170; ++f) {
    headless::ClearDrawCalls();
    player.x = 100.0f + f;
    // This bomb takes no random draws.
    EXPECT_EQ(Draws_of([&] { fx.Draw_special(20); }), 0);
    const auto circles = Draws("DrawCircleShape");
    ASSERT_EQ(circles.size(), 4u);
    EXPECT_EQ(circles[0].args[0], 32 + 100 + f);
    EXPECT_EQ(circles[0].args[1], 16 + 300);
    // The radius is truncated to int, as the drawing receives it.
    EXPECT_EQ(circles[0].args[2], static_cast<int>(1500 - 0.0006 * (f * f * f)));
    EXPECT_EQ(circles[2].args[2], static_cast<int>(1000 - 0.0006 * (f * f * f)));
    if (f == 10) {
      // At f = 10, 2.55 × (10 − 50) = −102, which clamps to 0.
      EXPECT_EQ(circles[0].blend_param, 0) << "2.55 (f - 50) clamps at 0";
    }
    if (f == 130) {
      // At f = 130 the radius is 1000 − 0.0006 × 2197000 = −318.2.
      EXPECT_LT(circles[2].args[2], 0) << "the black disc has closed";
    }
  }
  // The 171st call draws nothing, but the bomb still counts as active.
  headless::ClearDrawCalls();
  fx.Draw_special(20);
  EXPECT_TRUE(headless::DrawCalls().empty()) << "nothing after frame 170";
  EXPECT_EQ(fx.special->active, 1);
}

// This bomb makes 72 random draws per frame up to frame 269 and none after, and it sets the shakes
// listed below at their frames.
TEST_F(SequenceTest, CharacterTwoBombShakesFlashesAndDrawsItsBolts) {
  fx.Enter(Effect_kind::Bomb_2, 50, 60, 300, 0, 0);
  SCREEN_IMPACT& shake = SCREEN_IMPACT::Get_instance();
  struct Shake {
    int frame;
    float amp;
    int frames;
  } shakes[] = {{50, 1, 100}, {150, 2, 50}, {200, 3, 50}, {250, 2, 50}, {300, 1, 20}};
  for (int f = 0; f <= 300; ++f) {
    // The shake is stopped before every call, so an active shake on a listed frame can only have
    // been started by that frame's call.
    shake.Stop();
    const int n = Draws_of([&] { fx.Draw_special(21); });
    ASSERT_EQ(n, f < 270 ? 72 : 0) << f;
    for (const Shake& s : shakes)
      if (s.frame == f) {
        EXPECT_TRUE(shake.active) << f;
        EXPECT_EQ(shake.amp_x, s.amp) << f;
        EXPECT_EQ(shake.amp_y, s.amp) << f;
        EXPECT_EQ(shake.frames, s.frames) << f;
      }
    // Frame 260 starts a flash on layer 2 lasting 60 frames, with 20-frame fades in and out.
    if (f == 260) {
      const FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
      EXPECT_TRUE(flash.active);
      EXPECT_EQ(flash.layer, 2);
      EXPECT_EQ(flash.duration, 60);
      EXPECT_EQ(flash.fade_in, 20);
      EXPECT_EQ(flash.fade_out, 20);
    }
  }
  // After 301 calls, frames 0 through 300, the bomb is inactive.
  EXPECT_EQ(fx.special->active, 0) << "ends at its frame 300";
}

}  // namespace
