// The boss manager's tables (single precision to the last unit), its spell-name files and the
// handles it makes and releases.
#include "bosses/boss_fixture.h"
#include "platform/drawing_images.h"
#include "platform/text.h"
#include "platform/text_internal.h"

namespace {

using TablesTest = BossTest;

// Every cell was picked so that another reading of the formulas gives another value: double
// arithmetic (phase_hp[7][20]), a fused factor at d = 3 (phase_hp[1][0], [3][0]), the row term on a
// phase without a card, the short row 6 of the bonus table.
TEST_F(TablesTest, HitPointsAndBonusesToTheLastUnit) {
  struct Case {
    const char* table;
    int stage, phase, character, difficulty, value;
  };
  const Case cases[] = {
      {"hp", 1, 0, 0, 0, 45900},     {"hp", 1, 0, 0, 1, 51000},      {"hp", 1, 0, 0, 2, 56100},
      {"hp", 1, 0, 0, 3, 61200},     {"hp", 7, 6, 0, 4, 45900},      {"hp", 7, 6, 2, 4, 57375},
      {"hp", 7, 20, 0, 6, 215474},   {"hp", 3, 0, 1, 3, 122400},     {"bonus", 1, 1, 0, 0, 130000},
      {"bonus", 1, 1, 0, 1, 150000}, {"bonus", 3, 0, 0, 0, 150000},  {"bonus", 3, 0, 1, 3, 150000},
      {"bonus", 6, 10, 0, 0, 300000}, {"bonus", 6, 10, 2, 3, 300000}, {"bonus", 7, 20, 0, 4, 990000},
      {"bonus", 7, 20, 0, 6, 1150000},
  };
  for (const Case& c : cases) {
    Boss_main& b = Make(1, c.character, c.difficulty);
    const int got = std::string(c.table) == "hp" ? b.phase_hp[c.stage][c.phase] : b.phase_bonus[c.stage][c.phase];
    EXPECT_EQ(got, c.value) << c.table << "[" << c.stage << "][" << c.phase << "] character " << c.character
                            << " difficulty " << c.difficulty;
  }
}

TEST_F(TablesTest, CharacterOneMeetsOtherCardsAndTheExtraBossEarlier) {
  Boss_main& zero = Make(3, 0, 1);
  int row0[30], row8[30], row9[30], row3[30], row6[30], row7[30];
  for (int p = 0; p < 30; ++p) {
    row0[p] = zero.phase_card[0][p];
    row8[p] = zero.phase_card[8][p];
    row9[p] = zero.phase_card[9][p];
    row3[p] = zero.phase_card[3][p];
    row6[p] = zero.phase_card[6][p];
    row7[p] = zero.phase_card[7][p];
  }
  EXPECT_EQ(zero.appear_frame[7][0], 5100);
  EXPECT_EQ(zero.appear_frame[7][1], 8100);
  EXPECT_EQ(row3[9], 4);
  EXPECT_EQ(row7[0], 2);
  for (int character : {1, 2}) {
    Boss_main& b = Make(7, character, 5);
    EXPECT_EQ(b.appear_frame[7][0], 4400) << character;
    EXPECT_EQ(b.appear_frame[7][1], 6200) << character;
    for (int p = 0; p < 30; ++p) {
      SCOPED_TRACE(testing::Message() << "character " << character << " phase " << p);
      EXPECT_EQ(b.phase_card[0][p], row0[p]);
      EXPECT_EQ(b.phase_card[8][p], row8[p]);
      EXPECT_EQ(b.phase_card[9][p], row9[p]);
      EXPECT_EQ(b.phase_card[3][p], character == 1 ? row0[p] : row3[p]);
      EXPECT_EQ(b.phase_card[6][p], character == 1 ? row8[p] : row6[p]);
      EXPECT_EQ(b.phase_card[7][p], character == 1 ? row9[p] : row7[p]);
    }
  }
  Boss_main& b = Make(7, 0, 4);
  EXPECT_EQ(b.phase_time[6][10], 5940);
  EXPECT_EQ(b.phase_time[7][18], 1800);
  EXPECT_EQ(b.phase_time[7][19], 3300);
  EXPECT_EQ(b.phase_time[7][17], 3600);
  EXPECT_EQ(b.cards_in_stage[4], 6);
}

void Write_name(const TempDir& dir, const std::string& file, const std::wstring& text, bool bom = true) {
  dir.Write("text_dat/spell_name/" + file, Utf16Bytes((bom ? L"\uFEFF" : L"") + text + L"\r\n"));
}

// Banner k holds file k; the three forms of path; a byte-order mark is dropped, a name without one
// keeps its first character; a missing file leaves the banner empty without a word; a name with
// format directives is measured as it stands.
TEST_F(TablesTest, SpellNamesComeFromTheirFiles) {
  const TempDir& dir = *folder_;
  for (int n = 0; n <= 5; ++n)
    if (n != 2) Write_name(dir, "spell_2_" + std::to_string(n) + "_1.txt", L"札" + std::to_wstring(n), n != 3);
  Write_name(dir, "spell_2_4_1.txt", L"%d%s 百%%");
  Write_name(dir, "spell_2_0_2.txt", L"other difficulty");
  Boss_main& two = Make(2, 0, 1);
  EXPECT_STREQ(two.spell_name[0].name, L"札0");
  EXPECT_STREQ(two.spell_name[1].name, L"札1");
  EXPECT_STREQ(two.spell_name[2].name, L"");
  EXPECT_STREQ(two.spell_name[3].name, L"札3") << "no mark: nothing dropped";
  EXPECT_STREQ(two.spell_name[4].name, L"%d%s 百%%");
  EXPECT_EQ(two.spell_name[4].width, MeasureText(L"%d%s 百%%"));
  EXPECT_GT(two.spell_name[4].width, MeasureText(L"%d"));
  EXPECT_STREQ(two.spell_name[5].name, L"札5") << "one file more than the stage's cards";
  EXPECT_EQ(two.spell_name[2].width, 0);
  EXPECT_TRUE(headless::DebugLines().empty());

  Write_name(dir, "spell_3_1_6_2.txt", L"three");
  Write_name(dir, "spell_3_0_6_2.txt", L"wrong character");
  EXPECT_STREQ(Make(3, 1, 2).spell_name[6].name, L"three");
  Write_name(dir, "spell_7_13_0.txt", L"extra");
  EXPECT_STREQ(Make(7, 2, 6).spell_name[13].name, L"extra");
  EXPECT_STREQ(B().spell_name[14].name, L"") << "past the stage's files";
  EXPECT_EQ(AsyncLoadingOn(), 0) << "the loading mode as it was";
}

// With every file missing: no crash, invisible sheets, and every handle made is released once.
TEST_F(TablesTest, EveryHandleIsReleasedOnceWithFilesMissing) {
  const int images = ImageTable().Live(), image_doubles = ImageTable().DoubleReleases();
  const int fonts = LiveFontHandles(), font_doubles = FontDoubleReleases();
  for (int stage = 0; stage <= 7; ++stage) {
    Boss_main& b = Make(stage, stage == 3 ? 1 : 0, stage == 7 ? 4 : 0);
    EXPECT_EQ(b.sheet[0], -1);
    EXPECT_GT(LiveFontHandles(), fonts);
    // A banner still showing at the stage's end holds a font; an ended one holds none.
    b.spell_name[0].font = CreateFontToHandle(L"x", 14, 9, 3);
    boss_.reset();
    EXPECT_EQ(ImageTable().Live(), images) << stage;
    EXPECT_EQ(LiveFontHandles(), fonts) << stage;
  }
  EXPECT_EQ(ImageTable().DoubleReleases(), image_doubles);
  EXPECT_EQ(FontDoubleReleases(), font_doubles);
}

}  // namespace
