// The phase machine through the boss fixture: entries and countdowns, spell-card starts, how a
// phase ends and what it pays, the drops, the leaving flights and the endings.
#include "bosses/boss_fixture.h"
#include "stage/live_items.h"

namespace {

class PhasesTest : public BossTest {
 protected:
  void SetUp() override {
    BossTest::SetUp();
    // Portrait k of the cut-in shows picture 7000 + k.
    for (int k = 0; k < 25; ++k) Effect_main::Get_instance().graph[19 + k] = 7000 + k;
  }
  // The cut-in's two arguments as its records show them: the colour index by the tint of its
  // rings, the portrait by the picture of its portrait record; {-1, -1} when none runs.
  struct Cutin {
    int tint_r, tint_g, tint_b, portrait;
  };
  static Cutin Last_cutin() {
    Cutin c{-1, -1, -1, -1};
    for (const auto& e : Effect_main::Get_instance().effects) {
      if (!e->live || e->kind != Effect_kind::Spell_cutin) continue;
      if (e->mode == 1) c = {e->tint_r, e->tint_g, e->tint_b, c.portrait};
      if (e->mode == 8) c.portrait = e->graphic - 7000;
    }
    return c;
  }
  int Live_bullets() {
    int n = 0;
    for (int i = 0; i < B().bullet.Get_num(); ++i) n += B().bullet.Bullet(i).state != 0;
    return n;
  }
  static int Drops_but_stars() {
    int n = 0;
    for (const Item_obj& d : Live_items()) n += d.kind != Item_kind::Star;
    return n;
  }
  static void Clear_requests() {
    for (Se_slot& slot : Sound_control::Get_instance().se) slot.request = 0;
    Effect_main::Get_instance().Reset();
    FLASH_SCREEN::Get_instance().Stop();
  }
  // A card start's signs: SE 35, the cut-in (colour index's tint, portrait) and the black flash.
  void Expect_card_start(int r, int g, int b, int portrait) {
    EXPECT_TRUE(Sound_requested(Se_id::Spell_0));
    const Cutin c = Last_cutin();
    EXPECT_EQ(c.tint_r, r);
    EXPECT_EQ(c.tint_g, g);
    EXPECT_EQ(c.tint_b, b);
    EXPECT_EQ(c.portrait, portrait);
    const FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
    EXPECT_TRUE(flash.active);
    EXPECT_EQ(flash.layer, 2);
    EXPECT_EQ(flash.duration, 150);
    EXPECT_EQ(flash.fade_out, 75);
    EXPECT_EQ(flash.colour, MakeColorValue(0, 0, 0));
  }
};

// A plain entry counts down 150 frames; the first attack frame calls the pattern with t = 0, and
// the filler pattern spawns its still bullet at the centre at once.
TEST_F(PhasesTest, APlainEntryCountsDown150AndAttacksFromTZero) {
  Make(1);
  B().attack_func[1][0] = &Boss_main::Attack_default;  // the filler shows the clock from t = 0
  Bring_in(0);
  EXPECT_EQ(Body().presence, Boss_presence::Present);
  EXPECT_EQ(Body().phase_state, Phase_state::Countdown);
  EXPECT_EQ(Body().countdown, 150);
  EXPECT_EQ(Body().appearance, 0);
  EXPECT_EQ(Body().hp, B().phase_hp[1][0]);
  EXPECT_EQ(Body().time_left, 3600);
  EXPECT_TRUE(Body().move.active) << "on its way home";
  EXPECT_EQ(Body().move.target_x, 192.0f);
  EXPECT_EQ(Body().move.target_y, 100.0f);
  Step(149);
  EXPECT_EQ(Body().phase_state, Phase_state::Countdown);
  Step();
  EXPECT_EQ(Body().phase_state, Phase_state::Attack);
  EXPECT_EQ(B().bullet.Bullet(0).state, 0) << "no pattern call yet";
  Step();
  EXPECT_EQ(Body().attack_frame, 1);
  const Bullet_obj& b = B().bullet.Bullet(0);
  EXPECT_EQ(b.state, 1);
  EXPECT_EQ(b.kind, 15);
  EXPECT_EQ(b.pos.x, 192.0f);
  EXPECT_EQ(b.pos.y, 224.0f);
  Step(49);
  EXPECT_EQ(B().bullet.Bullet(1).state, 0);
  Step();
  EXPECT_EQ(B().bullet.Bullet(1).state, 1) << "t = 50";
  EXPECT_EQ(stage_frame, B().appear_frame[1][0]) << "the fight holds the timer";
}

TEST_F(PhasesTest, TheStageBossEntersAsAppearanceOne) {
  Make(1);
  Body().phase = 2;
  Bring_in(1);
  EXPECT_EQ(Body().appearance, 1);
  EXPECT_EQ(Body().countdown, 150);
}

// During a dialogue the countdown holds at 220; a card phase starts on the first frame after it.
TEST_F(PhasesTest, AnEntryDuringADialogueWaitsForItsEnd) {
  Make(1);
  Talk(true);
  Bring_in(0);
  Step(40);
  EXPECT_EQ(Body().countdown, 220) << "a plain phase held by the dialogue";

  Make(2);  // the stage-2 mid-boss enters on card 5
  Clear_requests();
  Talk(true);
  Bring_in(0);
  Step(40);
  EXPECT_EQ(Body().countdown, 220);
  EXPECT_EQ(B().cards_met, -1);
  EXPECT_FALSE(Sound_requested(Se_id::Spell_0));
  Talk(false);
  Step();
  EXPECT_EQ(B().cards_met, 0);
  EXPECT_EQ(Body().countdown, 219);
  Expect_card_start(105, 105, 205, 5);
  EXPECT_EQ(Until_state(Phase_state::Attack), 219);
  EXPECT_EQ(B().cards_met, 0) << "once";
}

// A card after a plain phase starts at the change and attacks 220 frames later.
TEST_F(PhasesTest, ACardAfterAPlainPhaseStartsAtTheChange) {
  Make(1);
  Bring_in(0);
  Clear_requests();
  Kill();
  EXPECT_EQ(Body().phase, 1);
  EXPECT_EQ(Body().countdown, 220);
  EXPECT_EQ(B().cards_met, 0);
  EXPECT_TRUE(Sound_requested(Se_id::Bullet_del));
  EXPECT_TRUE(Sound_requested(Se_id::Enemy_death)) << "a card follows";
  Expect_card_start(120, 80, 23, 3);  // colour index 1 (the stage), portrait = the card number 3
  EXPECT_EQ(Until_state(Phase_state::Attack), 220);
  EXPECT_EQ(B().cards_met, 0);
}

// A card after a card counts down from 320 and starts 100 frames after the change, once. The
// extra stage's mid-boss enters on a card and starts it at its entry, once.
TEST_F(PhasesTest, ACardAfterACardStartsAHundredFramesLater) {
  Make(7, 0, 4);
  Bring_in(0);
  EXPECT_EQ(B().cards_met, 0) << "the entry's card";
  Expect_card_start(255, 255, 255, 2);  // the stage number 7 as colour index; card 2
  Clear_requests();
  EXPECT_EQ(Until_state(Phase_state::Attack), 220);
  EXPECT_EQ(B().cards_met, 0);
  Kill();
  EXPECT_EQ(Body().phase, 1);
  EXPECT_EQ(Body().countdown, 320);
  EXPECT_EQ(B().cards_met, 0);
  EXPECT_FALSE(Sound_requested(Se_id::Spell_0));
  Step(99);
  EXPECT_EQ(B().cards_met, 0);
  Step();
  EXPECT_EQ(Body().countdown, 220);
  EXPECT_EQ(B().cards_met, 1);
  Expect_card_start(205, 0, 205, 2);  // the mid-boss's portrait rule: 6 while phase < 3
  EXPECT_EQ(Until_state(Phase_state::Attack), 220);
  EXPECT_EQ(B().cards_met, 1);

  // The same entry during a dialogue: the card starts once, when the dialogue ends.
  Make(7, 0, 4);
  Talk(true);
  Bring_in(0);
  Step(5);
  EXPECT_EQ(B().cards_met, -1);
  Talk(false);
  Until_state(Phase_state::Attack);
  EXPECT_EQ(B().cards_met, 0);
}

// How a card ends decides what it pays; the bonus reaches the score on the frame it ends.
TEST_F(PhasesTest, ACardPaysByHowItEnded) {
  struct Case {
    const char* how;
    int bonus;          // the card's table bonus
    int attack_frames;  // frames attacked before the kill; -1 none
    bool protect;       // the player is hit or bombs during the attack
    int failed, paid;
  };
  const Case cases[] = {
      {"won with half the time", 100000, 1800, false, 0, 55000},
      {"won with 1234 of 3600 frames", 130000, 2366, false, 0, 53105},
      {"won with 1068 of 3600 frames (double gives 55050)", 150000, 2532, false, 0, 55049},
      {"lost by time", 130000, -1, false, 1, 13000},
      {"killed as the time runs out", 130000, 3600, false, 1, 13000},
      {"lost by a hit or a bomb", 130000, 1800, true, 1, 13000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Make(1, 0, 0);
    B().phase_bonus[1][1] = c.bonus;
    Bring_in(0);
    Kill();
    Until_state(Phase_state::Attack);
    if (c.protect) protect = 1;
    Step();
    protect = 0;
    if (c.attack_frames >= 0) {
      Step(c.attack_frames - 1);
      EXPECT_EQ(Body().time_left, 3600 - c.attack_frames);
      Damage(Body().hp);
    }
    int frames = 0;
    while (Body().phase == 1 && frames < 4000) {
      Step();
      ++frames;
    }
    if (c.attack_frames < 0) {
      EXPECT_EQ(1 + frames, 3601) << "the phase's time plus one pattern call";
    }
    EXPECT_EQ(B().failed, c.failed);
    EXPECT_EQ(B().bonus_value, c.paid);
    EXPECT_EQ(B().bonus_kind, c.failed ? 2 : 1);
    EXPECT_EQ(score, c.paid);
  }
}

// Stage 7's phases 18 and 19 only time ends: no damage, no failure by time, the full bonus.
TEST_F(PhasesTest, ASurvivalCardPaysInFullWhenTimeEndsIt) {
  Make(7, 0, 5);
  Body().phase = 18;
  Bring_in(1);
  EXPECT_EQ(Body().presence, Boss_presence::Survival);
  EXPECT_EQ(B().cards_met, 0);
  Until_state(Phase_state::Attack);
  Damage(1000000);
  EXPECT_EQ(Body().hp, Body().hp_max) << "no damage";
  int frames = 0;
  while (Body().phase == 18 && frames < 4000) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 1801);
  EXPECT_EQ(B().failed, 0);
  EXPECT_EQ(score, 890000);  // 300000 x 1.8 + 350000
  EXPECT_EQ(Body().presence, Boss_presence::Survival);
  EXPECT_EQ(Body().countdown, 320) << "phase 19 follows, a card after a card";
}

// The phase that ended picks the drop, at the boss's position 20 above its centre; each item
// draws twice in a list and once alone, and the assist mode drops everything twice.
TEST_F(PhasesTest, EachPhaseEndDropsItsItems) {
  struct Case {
    int stage, phase, kind, count;
  };
  const Case cases[] = {
      {2, 0, Item_kind::Bomb, 1}, {4, 1, Item_kind::Bomb, 1}, {5, 0, Item_kind::Bomb, 1},
      {3, 1, Item_kind::Life, 1}, {6, 1, Item_kind::Life, 1}, {7, 2, Item_kind::Life, 1},
      {7, 12, Item_kind::Life, 1}, {1, 0, -1, 15},          {2, 1, -1, 15},
      {7, 3, -1, 15},             {3, 0, -1, 15},
  };
  for (bool assist : {false, true}) {
    STG_set::Get_instance().assist_mode = assist;
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.stage << ", " << c.phase << (assist ? " assist" : ""));
      Make(c.stage, 0, c.stage == 7 ? 4 : 1);
      Body().phase = c.phase;
      Body().pos = {100.0f, 80.0f};
      Item_main& items = Item_main::Get_instance();
      items.Reset();
      const int draws = Draws_of([&] { B().Item_drop(); });
      const int times = assist ? 2 : 1;
      const auto drops = Live_items();
      ASSERT_EQ(static_cast<int>(drops.size()), c.count * times);
      EXPECT_EQ(draws, (c.count == 1 ? 1 : 30) * times);
      EXPECT_EQ(drops[0].x, 100.0f);
      EXPECT_EQ(drops[0].y, 60.0f);
      if (c.count == 1) {
        EXPECT_EQ(drops[0].kind, c.kind);
      } else {
        int power_big = 0, power = 0, point_big = 0, point = 0;
        for (const auto& d : drops) {
          power_big += d.kind == Item_kind::Power_big;
          power += d.kind == Item_kind::Power;
          point_big += d.kind == Item_kind::Point_big;
          point += d.kind == Item_kind::Point;
        }
        EXPECT_EQ(power_big, 2 * times);
        EXPECT_EQ(power, 5 * times);
        EXPECT_EQ(point_big, 3 * times);
        EXPECT_EQ(point, 5 * times);
      }
    }
  }
  STG_set::Get_instance().assist_mode = false;
}

// The stage-1 mid-boss flies off from frame 100 and is gone at frame 200 while the timer runs; the
// stage boss's entry goes on with the next phase.
TEST_F(PhasesTest, TheMidBossLeavesAndTheNextEntryGoesOn) {
  Make(1);
  Bring_in(0);
  Kill();
  B().bullet.Set(10.0f, 10.0f, Bullet_kind(3));
  Item_main::Get_instance().Reset();
  Clear_requests();
  Kill();
  EXPECT_EQ(Body().phase_state, Phase_state::Leave);
  EXPECT_EQ(Body().phase, 2);
  EXPECT_EQ(B().bullet.Bullet(0).state, 0) << "cancelled";
  EXPECT_EQ(Drops_but_stars(), 15);
  EXPECT_TRUE(Effect_main::Get_instance().defeat->active);
  EXPECT_EQ(Effect_main::Get_instance().defeat->phase, 2);
  const int timer = stage_frame;
  const Vec2 home = Body().pos;
  Step(99);
  EXPECT_FALSE(Body().move.active);
  EXPECT_EQ(Body().pos.x, home.x);
  Step();
  EXPECT_TRUE(Body().move.active);
  EXPECT_EQ(Body().move.target_x, 434.0f);
  EXPECT_EQ(Body().move.target_y, -50.0f);
  Step(99);
  EXPECT_EQ(Body().presence, Boss_presence::Present);
  Step();
  EXPECT_EQ(Body().presence, Boss_presence::Absent);
  EXPECT_EQ(stage_frame, timer + 200) << "the timer runs while the boss leaves";
  Step(5);
  EXPECT_EQ(stage_frame, timer + 205);
  Bring_in(1);
  EXPECT_EQ(Body().phase, 2);
  EXPECT_EQ(Body().appearance, 1);
}

// The stage-6 and extra mid-bosses vanish at once.
TEST_F(PhasesTest, TheLastMidBossesVanishAtOnce) {
  for (int stage : {6, 7}) {
    SCOPED_TRACE(stage);
    Make(stage, 0, stage == 7 ? 4 : 1);
    Bring_in(0);
    const int last = B().leave_phase[stage][0];
    while (Body().phase < last) Kill();
    Kill();
    EXPECT_EQ(Body().presence, Boss_presence::Absent);
    EXPECT_EQ(Body().phase, last + 1);
  }
}

// A stage boss's last phase runs its pattern 150 more frames, then drops, cancels and pays; the
// stage-3 boss flies off afterwards.
TEST_F(PhasesTest, AStageBossEndsWithItsFinale) {
  for (int stage : {1, 3}) {
    SCOPED_TRACE(stage);
    Make(stage);
    const int last = B().leave_phase[stage][1];
    Body().phase = last;
    Bring_in(1);
    Kill();
    EXPECT_EQ(Body().phase_state, Phase_state::Finale);
    EXPECT_TRUE(Effect_main::Get_instance().defeat->active);
    EXPECT_EQ(Effect_main::Get_instance().defeat->phase, 0);
    Item_main::Get_instance().Reset();
    const int calls = Body().attack_frame;
    Step(149);
    EXPECT_EQ(Body().phase_state, Phase_state::Finale);
    EXPECT_TRUE(Live_items().empty());
    EXPECT_EQ(score, 0) << "the card pays at the finale's end";
    EXPECT_GT(Live_bullets(), 0) << "the pattern goes on";
    Step();
    EXPECT_EQ(Body().attack_frame, calls + 150);
    EXPECT_EQ(Body().phase, last + 1);
    EXPECT_EQ(Drops_but_stars(), 15);
    EXPECT_GT(score, 0);
    EXPECT_EQ(Live_bullets(), 0);
    if (stage == 3) {
      EXPECT_EQ(Body().phase_state, Phase_state::Leave);
      Step(200);
    }
    EXPECT_EQ(Body().presence, Boss_presence::Absent);
  }
}

// Home is the field's centre for a few phases and (width / 2, 100) for the rest; Phase_next names
// the phase that starts.
TEST_F(PhasesTest, HomeDependsOnThePhaseThatStarts) {
  struct Case {
    int stage, character, phase;
    bool centre;
  };
  const Case cases[] = {
      {2, 0, 2, true},   {2, 0, 3, false},  {3, 0, 5, true},   {3, 2, 5, true},  {3, 1, 5, false},
      {4, 0, 7, true},   {5, 0, 4, true},   {5, 0, 5, false},  {7, 0, 1, true},  {7, 0, 14, true},
      {7, 0, 16, true},  {7, 0, 18, true},  {7, 0, 17, false}, {1, 0, 0, false}, {6, 0, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.character << " " << c.phase);
    Make(c.stage, c.character, c.stage == 7 ? 4 : 1);
    Body().phase = c.phase;
    B().Move_home();
    EXPECT_EQ(Body().move.target_x, 192.0f);
    EXPECT_EQ(Body().move.target_y, c.centre ? 224.0f : 100.0f);
    EXPECT_EQ(Body().move.length, 100);
  }
  Make(2);
  Body().phase = 1;
  Bring_in(1);
  Kill();
  EXPECT_EQ(Body().phase, 2);
  EXPECT_EQ(Body().move.target_y, 224.0f);
}

}  // namespace
