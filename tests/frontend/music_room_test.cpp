// The music room through the scene harness.
#include "frontend/music_room.h"

#include <vector>

#include "platform/input.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "support/scene_fixture.h"

namespace {

// Fixture for the music room; Room_ready waits 50 passes, until the fade has ended and keys are
// read.
class MusicRoomTest : public SceneTest {
 protected:
  Scene_harness& Room_ready() {
    Scene_harness& h = Make_scene_harness(Scene_id::Music_room);
    h.Passes(50);
    EXPECT_EQ(room().fade_state, Music_room::kNo_fade);
    return h;
  }
  Music_room& room() { return *scene_->Scene<Music_room>(); }
  static int Current() { return Sound_control::Get_instance().current_bgm; }
};

TEST_F(MusicRoomTest, TheTitleTrackPlaysStopsAndPlaysAgain) {
  Scene_harness& h = Room_ready();
  // 1 while the room runs; it goes back to 0 once the room hands over to the title menu.
  EXPECT_EQ(headless::RunWhenInactive(), 1);
  // Tracks 0 and 19 start heard; track 1 does not.
  EXPECT_TRUE(room().heard[0]);
  EXPECT_TRUE(room().heard[19]);
  EXPECT_FALSE(room().heard[1]);
  h.Tap(kKeyZ);
  EXPECT_EQ(Current(), 0);
  h.Passes(30, {});
  EXPECT_EQ(room().panel_alpha, 255);
  EXPECT_FLOAT_EQ(room().panel_mover.y, 80.5f);
  // A second Shot on the playing track stops it, and the panel then moves down past y 129.
  h.Tap(kKeyZ);
  EXPECT_FALSE(Sound_control::Get_instance().Is_bgm_playing());
  h.Passes(10);
  EXPECT_GT(room().panel_mover.y, 129);
  h.Tap(kKeyZ);
  EXPECT_EQ(Current(), 0);
  // The comment panel draws the track's 19 comment lines.
  h.Passes(30);
  h.Pass({}, true);
  int comment_lines = 0;
  for (const auto& d : h.Draws("DrawTextWithFont")) comment_lines += d.handle == room().comment_font;
  EXPECT_EQ(comment_lines, 19);
}

TEST_F(MusicRoomTest, ASecondShotOnATrackNotYetHeardUnlocksAndPlaysIt) {
  Scene_harness& h = Room_ready();
  h.Tap(kKeyDown);
  // The first Shot on an unheard track opens a notice with four red lines and plays nothing; the
  // second unlocks and plays it.
  h.Tap(kKeyZ);
  EXPECT_TRUE(room().unheard_panel);
  EXPECT_EQ(Current(), -1);
  h.Pass({}, true);
  int red = 0;
  for (const auto& d : h.Draws("DrawTextWithFont")) red += d.args[2] == MakeColorValue(255, 55, 55);
  EXPECT_EQ(red, 4);
  h.Pass();
  h.Tap(kKeyZ);
  EXPECT_EQ(Current(), 1);
  EXPECT_TRUE(room().heard[1]);
  // Finish ends the run; zeroing the in-memory flag before Load shows the saved file holds track 1
  // as heard.
  h.Finish();
  SAVE_dat& save = SAVE_dat::Get_instance();
  save.data.bgm_heard[1] = 0;
  ASSERT_TRUE(save.Load());
  EXPECT_EQ(save.data.bgm_heard[1], 1);
}

TEST_F(MusicRoomTest, TheListWrapsAndPauseLeavesThroughExit) {
  Scene_harness& h = Room_ready();
  h.Tap(kKeyUp);
  EXPECT_EQ(room().cursor, 19);
  h.Tap(kKeyDown);
  EXPECT_EQ(room().cursor, 0);
  // Pause jumps to the last entry with the cancel sound; a second Pause starts the 50-pass fade
  // out, after which Menu is built.
  h.Pass({kKeyEscape});
  EXPECT_EQ(room().cursor, 19);
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
  h.Pass();
  h.Pass({kKeyEscape});
  EXPECT_EQ(room().fade_state, Music_room::kFade_out);
  h.Passes(48);
  EXPECT_TRUE(h.built.empty());
  EXPECT_EQ(headless::RunWhenInactive(), 1);
  h.Passes(2);
  EXPECT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Menu}));
  EXPECT_EQ(headless::RunWhenInactive(), 0);
}

}  // namespace
