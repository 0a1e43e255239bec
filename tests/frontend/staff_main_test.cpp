// The staff roll through the scene harness: the timeline with and without Shot, the captions'
// starts and fades, the music, the window and the hand-over to the name entry.
#include "frontend/staff_main.h"

#include <vector>

#include "platform/input.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "support/scene_fixture.h"

namespace {

class StaffMainTest : public SceneTest {
 protected:
  // Valid only once Make_scene_harness has built the staff roll; it reads the harness's current
  // scene as STAFF_main.
  STAFF_main& staff() { return *scene_->Scene<STAFF_main>(); }
};

TEST_F(StaffMainTest, ShotHeldRunsTheTimelineThirtyFoldToTheNameEntry) {
  Scene_harness& h = Make_scene_harness(Scene_id::STAFF_main);
  EXPECT_FALSE(SAVE_dat::Get_instance().clear_screen) << "the first pass keeps the ending's picture";
  // With Z held, 224 passes reach 6720, thirty per pass, and the background advances twice per
  // pass to 448 frames.
  h.Passes(224, {kKeyZ});
  EXPECT_EQ(staff().timeline, 6720);
  EXPECT_EQ(staff().background->frame, 448) << "its own step and the scene's, each update";
  EXPECT_EQ(staff().background->stage, 10);
  EXPECT_FALSE(STG_set::Get_instance().rank_entry);
  // This pass starts at 6720, past 6699, and already sets rank_entry because the timeline is
  // tested before it advances.
  h.Pass({kKeyZ});
  EXPECT_TRUE(STG_set::Get_instance().rank_entry) << "the test of 6699 comes before the advance";
  // One more pass and the scene has handed over to Result.
  h.Pass({kKeyZ});
  EXPECT_EQ(h.Last_built(), Scene_id::Result);
}

TEST_F(StaffMainTest, CaptionsStartOnTheirTimelineAndFadeInAndOut) {
  Scene_harness& h = Make_scene_harness(Scene_id::STAFF_main);
  const int starts[8] = {200, 1000, 1500, 2400, 2900, 3800, 4500, 5200};
  std::vector<int> started_at;
  int next = 0;
  struct Probe {
    int age;
    int alpha;
  };
  // Caption 0 lasts 600: in over its first 200, out over its last 200.
  const Probe probes[] = {{1, 1}, {100, 127}, {199, 253}, {300, 255}, {400, 255}, {401, 253}, {500, 127}};
  for (int pass = 1; pass <= 5300; ++pass) {
    const int timeline = staff().timeline;
    bool record = false;
    // Caption 0 starts on the pass at timeline 200 with age 1, so age a falls on the pass that
    // begins at 199 + a; age 100 is timeline 299.
    for (const Probe& p : probes) record |= timeline == 199 + p.age;  // started at 200 with age 1
    if (timeline == 49) record = true;
    h.Pass({}, record);
    // There is no music before timeline 50, and the Staff track is current from the pass at 50.
    if (timeline < 50) {
      EXPECT_EQ(Sound_control::Get_instance().current_bgm, -1) << timeline;
    } else if (timeline == 50) {
      EXPECT_EQ(Sound_control::Get_instance().current_bgm, static_cast<int>(Bgm_id::Staff));
    }
    // next_text counts the captions started so far, so a rise records the timeline read before
    // that pass.
    if (next < 8 && staff().next_text > next) {
      started_at.push_back(timeline);
      ++next;
    }
    for (const Probe& p : probes) {
      if (timeline != 199 + p.age) continue;
      const auto draws = h.Draws_of(staff().text_images[0]);
      ASSERT_EQ(draws.size(), 1u) << p.age;
      // Age 100 gives 127, about half of 255 after 100 of the 200 fade-in steps; ages 300 and 400
      // hold the full 255.
      EXPECT_EQ(draws[0].blend_param, p.alpha) << "age " << p.age;
      EXPECT_EQ(draws[0].args[0], 290);
    }
  }
  EXPECT_EQ(started_at, std::vector<int>(std::begin(starts), std::end(starts)));
  // At the end slot 0 holds caption 7's image, so slot 0 is used again after caption 0.
  EXPECT_EQ(staff().text_slots[0].active, 1) << "caption 0 in slot 0 again (caption 7)";
  EXPECT_EQ(staff().text_slots[0].image, staff().text_images[7]);
}

TEST_F(StaffMainTest, ASecondRollStartsItsWindowAtTheCorner) {
  Scene_harness& h = Make_scene_harness(Scene_id::STAFF_main);
  h.Passes(60, {kKeyZ});
  // After 60 passes the first roll's window has moved past x 100.
  EXPECT_GT(staff().window_x, 100.0f);
  h.Finish();
  Scene_harness& second = Make_scene_harness(Scene_id::STAFF_main);
  // The second roll's first recorded draw of roll image 3 is clipped to 0,0 to 200,200, the
  // corner, and not to where the first roll's window stood.
  second.Pass({}, true);
  const auto draws = second.Draws_of(staff().roll_images[3]);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(std::vector<int>(draws[0].clip, draws[0].clip + 4), (std::vector<int>{0, 0, 200, 200}));
}

}  // namespace
