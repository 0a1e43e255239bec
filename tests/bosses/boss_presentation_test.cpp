// The boss's presentation on the headless draw log: the gauge's timer, the sprite's sheet and cell,
// the banner's slide and rise, the aura's growth and collapse, the bonus display and the marker.
#include "bosses/boss_fixture.h"
#include "platform/text_internal.h"

namespace {

class PresentationTest : public BossTest {
 protected:
  // The timer as drawn: the digit cells' second passes (tens, ones, tenths, hundredths) and whether
  // they were red.
  std::string Timer(bool* red) {
    headless::ClearDrawCalls();
    B().Draw_gauge();
    int digit[4] = {-1, -1, -1, -1};
    int n = 0;
    for (const auto& c : headless::DrawCalls()) {
      if (c.op != "DrawImageRotatedF" || c.handle < 3000 || c.handle > 3009) continue;
      if (n % 2 == 1) {
        digit[n / 2] = c.handle - 3000;
        *red = c.tint[1] == 0;
      }
      ++n;
    }
    // Drawn hundredths, tenths, ones, tens.
    return std::to_string(digit[3]) + std::to_string(digit[2]) + "." + std::to_string(digit[1]) +
           std::to_string(digit[0]);
  }
  void Attacking(int stage, int phase) {
    Make(stage);
    Body().phase = phase;
    Body().presence = Boss_presence::Present;
    Body().phase_state = Phase_state::Attack;
    Body().hp = Body().hp_max = 1000;
    for (int k = 0; k < 10; ++k) B().digit_image[k] = 3000 + k;
  }
};

TEST_F(PresentationTest, TheTimerShowsSecondsAndBeepsOverTheLastNine) {
  Attacking(1, 0);
  struct Case {
    int left;
    const char* shown;
    bool red;
  };
  for (const Case& c : {Case{3600, "60.01", false}, Case{600, "10.01", false}, Case{599, "09.99", true}}) {
    Body().time_left = c.left;
    bool red = false;
    EXPECT_EQ(Timer(&red), c.shown) << c.left;
    EXPECT_EQ(red, c.red) << c.left;
  }
  int beeps = 0;
  for (int left = 540; left >= 0; --left) {
    Sound_control::Get_instance().se[static_cast<int>(Se_id::Endtime)].request = 0;
    Body().time_left = left;
    B().Draw_gauge();
    beeps += Sound_requested(Se_id::Endtime);
  }
  EXPECT_EQ(beeps, 9);
}

// Which sheet and cell a body shows; a Survival body is not drawn, while its gauge is.
TEST_F(PresentationTest, TheSpriteComesFromItsSheet) {
  struct Case {
    int stage, phase, presence, handle;
  };
  const Case cases[] = {{6, 1, 1, 206}, {6, 2, 1, 106}, {7, 2, 1, 206}, {7, 3, 1, 106}, {1, 0, 1, 106}, {7, 18, 2, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stage << " " << c.phase << " " << c.presence);
    Attacking(c.stage, c.phase);
    for (int k = 0; k < 12; ++k) {
      B().sheet[k] = 100 + k;
      B().sheet2[k] = 200 + k;
    }
    Body().presence = c.presence;
    Body().sprite_row = 1;
    Body().frame = 70;  // animation cell 2
    Body().pos = {50.0f, 60.0f};
    headless::ClearDrawCalls();
    B().Draw_boss();
    const auto draws = Draws("DrawImageRotatedF");
    if (c.handle < 0) {
      EXPECT_TRUE(draws.empty());
      B().Draw_gauge();
      EXPECT_FALSE(Draws("DrawRectangle").empty()) << "the gauge shows";
      continue;
    }
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].handle, c.handle);
    EXPECT_EQ(draws[0].args[0], 82.0);
    EXPECT_EQ(draws[0].args[1], 76.0);
    EXPECT_EQ(draws[0].clip[0], 32);
    EXPECT_EQ(draws[0].clip[3], 464);
  }
}

// The banner slides in for 50 frames while it shrinks, stands, rises from frame 100 and stops at
// 145; its name is drawn as plain text from frame 1; its fonts go once.
TEST_F(PresentationTest, TheBannerSlidesInAndRises) {
  const int fonts = LiveFontHandles(), doubles = FontDoubleReleases();
  Make(1);
  std::wcscpy(B().spell_name[0].name, L"100%d");
  B().Spell_name_start(0);
  Spell_name& s = B().spell_name[0];
  const float x0 = s.x;
  B().Spell_name_update();
  EXPECT_EQ(s.size, 155.0f);
  EXPECT_EQ(s.x, x0 + 20.0f);
  headless::ClearDrawCalls();
  B().Draw_spell_name();
  EXPECT_TRUE(Draws("DrawTextWithFont").size() == 1) << "from frame 1";
  for (int f = 1; f < 50; ++f) B().Spell_name_update();
  EXPECT_EQ(s.size, 155.0f - 3.1f * 49.0f);
  EXPECT_EQ(s.x, x0 + 1000.0f);
  headless::ClearDrawCalls();
  B().Draw_spell_name();
  const auto text = Draws("DrawTextWithFont");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, L"100%d") << "as it stands";
  B().Spell_name_update();
  EXPECT_EQ(s.size, 14.0f);
  const float y50 = s.y;
  for (int f = 51; f < 146; ++f) B().Spell_name_update();
  EXPECT_NEAR(y50 - s.y, 378.0f, 2.0f);
  const float y145 = s.y;
  B().Spell_name_update();
  EXPECT_NEAR(s.y, y145, 0.001f) << "stopped";
  B().Spell_name_end(0);
  EXPECT_EQ(s.font, 0);
  boss_.reset();
  EXPECT_EQ(LiveFontHandles(), fonts);
  EXPECT_EQ(FontDoubleReleases(), doubles);
}

// The aura grows to 250 over 220 frames, then follows the hit points; at the card's end it widens
// from the boss's last position, closes on the player from frame 50 and is off at frame 100.
TEST_F(PresentationTest, TheAuraGrowsFollowsTheHitPointsAndCollapses) {
  Attacking(1, 1);
  B().player_pos = &player;
  B().Aura_start();
  for (int f = 0; f < 220; ++f) B().Aura_update();
  EXPECT_NEAR(B().aura->radius_a, 250.0f, 0.01f);
  Body().hp = 400;
  B().Aura_update();
  EXPECT_EQ(B().aura->radius_a, 100.0f);
  Body().pos = {100.0f, 120.0f};
  B().Aura_end();
  EXPECT_EQ(B().aura->centre_x, 100.0f);
  for (int f = 0; f < 50; ++f) B().Aura_update();
  EXPECT_EQ(B().aura->on, 1);
  B().Aura_update();  // frame 50: about the player
  headless::ClearDrawCalls();
  B().Draw_aura();
  EXPECT_EQ(Draws("DrawPrimitiveList").size(), 1u);
  for (int f = 51; f < 101; ++f) B().Aura_update();
  EXPECT_EQ(B().aura->on, 0);
  EXPECT_EQ(B().aura->mode, 0);
}

// The bonus shows for 200 drawn frames, the lost picture after a lost card; the marker stands
// under the boss in the bottom border.
TEST_F(PresentationTest, TheBonusAndTheMarker) {
  Attacking(1, 1);
  B().bonus_image[0] = 401;
  B().bonus_image[1] = 402;
  B().bonus_show = 1;
  B().bonus_kind = 2;
  int shown = 0;
  for (int f = 0; f < 250; ++f) {
    headless::ClearDrawCalls();
    B().Draw_bonus();
    const auto pictures = Draws("DrawImageRotatedF");
    if (pictures.empty()) continue;
    ++shown;
    EXPECT_EQ(pictures[0].handle, 402);
  }
  EXPECT_EQ(shown, 200);
  B().board_image = 403;
  Body().pos = {50.0f, 60.0f};
  headless::ClearDrawCalls();
  B().Draw_board();
  const auto marker = Draws("DrawImageRotatedF");
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0].args[0], 82.0);
  EXPECT_EQ(marker[0].args[1], 472.0);
  EXPECT_EQ(marker[0].clip[0], 32);
  EXPECT_EQ(marker[0].clip[1], 0);
  EXPECT_EQ(marker[0].clip[2], 416);
  EXPECT_EQ(marker[0].clip[3], 480);
  B().bonus_image[0] = B().bonus_image[1] = B().board_image = -1;
}

}  // namespace
