// The ending through the scene harness: its pictures by dialogue row, the music, the dialogue's
// start, the white fade and the hand-over to the staff roll.
#include "frontend/ed_main.h"

#include <vector>

#include "platform/input.h"
#include "shell/sound_control.h"
#include "support/scene_fixture.h"

namespace {

class EdMainTest : public SceneTest {
 protected:
  void Set_ending(int ending, bool continued) {
    STG_set::Get_instance().ending = ending;
    STG_set::Get_instance().continued = continued;
  }
  void TearDown() override {
    Set_ending(0, false);
    SceneTest::TearDown();
  }
  ED_main& ed() { return *scene_->Scene<ED_main>(); }
};

TEST_F(EdMainTest, PicturesByEndingContinuedAndRow) {
  struct Case {
    int ending;
    bool continued;
    int row;
    bool p0, p1, p2;
  };
  const Case cases[] = {
      {0, true, 0, true, false, false},   {2, true, 9, true, false, false},  {1, true, 20, true, false, false},
      {0, false, 0, true, false, false},  {0, false, 1, false, true, false}, {0, false, 2, false, true, false},
      {0, false, 3, false, false, true},  {1, false, 12, false, true, false}, {1, false, 13, false, false, true},
      {2, false, 7, false, true, false},  {2, false, 8, false, true, true},  {2, false, 12, false, true, true},
      {2, false, 13, false, false, true},
  };
  for (const Case& c : cases) {
    const ED_main::Shown s = ED_main::Pictures_at(c.ending, c.continued, c.row);
    EXPECT_EQ(s.picture[0], c.p0) << c.ending << c.continued << " row " << c.row;
    EXPECT_EQ(s.picture[1], c.p1) << c.ending << c.continued << " row " << c.row;
    EXPECT_EQ(s.picture[2], c.p2) << c.ending << c.continued << " row " << c.row;
  }
}

TEST_F(EdMainTest, MusicAtFrame50WhiteFadeDialogueFrom300ThenTheStaffRoll) {
  Set_ending(2, false);
  Scene_harness& h = Make_scene_harness(Scene_id::ED_main);
  h.Pass({}, true);
  auto white = [&h] { return h.Draws("DrawRectangle").back(); };
  EXPECT_EQ(white().blend_param, 253) << "255 - 1.275 at frame 1";
  // Picture 0 (ed_00_01) under the band.
  EXPECT_EQ(h.Draws_of(ed().pictures[0]).size(), 1u);
  EXPECT_TRUE(h.Draws_of(ed().pictures[1]).empty());
  h.Passes(48);
  EXPECT_EQ(Sound_control::Get_instance().current_bgm, -1);
  h.Pass();
  EXPECT_EQ(Sound_control::Get_instance().current_bgm, static_cast<int>(Bgm_id::Ending));
  h.Passes(149);
  h.Pass({}, true);
  EXPECT_EQ(ed().frame, 200);
  EXPECT_EQ(white().blend_param, 0);
  // Keys before frame 300 do nothing; the dialogue's first update is at frame 300, loaded again
  // after it, so it starts from its first row with a fresh count.
  for (int i = 0; i < 99; ++i) h.Pass(i % 2 ? std::vector<int>{} : std::vector<int>{kKeyZ});
  EXPECT_EQ(ed().frame, 299);
  h.Pass();
  EXPECT_EQ(ed().frame, 300);
  EXPECT_EQ(ed().talk->updates, 0);
  h.Pass();
  EXPECT_EQ(ed().talk->updates, 0) << "loaded again after the update at 300";
  h.Pass();
  EXPECT_EQ(ed().talk->updates, 1);
  // Shot through the dialogue: every row shows its pictures, then the staff roll.
  std::vector<int> rows_seen;
  for (int i = 0; i < 3000 && h.Last_built() == Scene_id::None; ++i) {
    const int row = ed().talk->row;
    if (rows_seen.empty() || rows_seen.back() != row) {
      rows_seen.push_back(row);
      h.Pass({}, true);
      const ED_main::Shown s = ED_main::Pictures_at(2, false, row);
      for (int p = 0; p < 3; ++p)
        EXPECT_EQ(h.Draws_of(ed().pictures[p]).size(), s.picture[p] ? 1u : 0u) << "row " << row << " picture " << p;
      continue;
    }
    h.Pass(i % 2 ? std::vector<int>{} : std::vector<int>{kKeyZ});
  }
  EXPECT_EQ(h.Last_built(), Scene_id::STAFF_main);
  EXPECT_GE(rows_seen.size(), 14u) << "the sample script shows every picture of its ending";
}

TEST_F(EdMainTest, AMissingScriptEndsTheDialogueAfterFrame300) {
  Set_ending(5, true);  // no script of this number
  Scene_harness& h = Make_scene_harness(Scene_id::ED_main);
  h.Passes(300);
  EXPECT_EQ(h.Last_built(), Scene_id::None);
  h.Passes(60);
  EXPECT_EQ(h.Last_built(), Scene_id::STAFF_main);
}

}  // namespace
