// The unlock announcements through the scene harness: which announcements a run's clear flags call
// for against the save's unlock bytes, what Shot records, and when the file is written.
#include "frontend/secret_mode.h"

#include <filesystem>
#include <vector>

#include "platform/input.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"

namespace {

// Fixture for the announcements scene; `secret()` dereferences the scene pointer without a check,
// so call it only while that scene is current.
class SecretModeTest : public SceneTest {
 protected:
  Secret_mode& secret() { return *scene_->Scene<Secret_mode>(); }
};

// The seven unlock bytes of a save image, gathered so a case can state them in one initializer and
// compare them with the defaulted `==`. Field order matches the case tables: extra_open,
// char_clear[0..2], top_clear, char1_open, char2_open.
struct Unlock_bytes {
  uint8_t extra_open = 0, char_clear[3] = {}, top_clear = 0, char1_open = 0, char2_open = 0;
  static Unlock_bytes Of(const Save_image& s) {
    return {s.extra_open, {s.char_clear[0], s.char_clear[1], s.char_clear[2]}, s.top_clear, s.char1_open, s.char2_open};
  }
  void Into(Save_image& s) const {
    s.extra_open = extra_open;
    for (int i = 0; i < 3; ++i) s.char_clear[i] = char_clear[i];
    s.top_clear = top_clear;
    s.char1_open = char1_open;
    s.char2_open = char2_open;
  }
  bool operator==(const Unlock_bytes&) const = default;
};

// For each case, the run's clear flags and character are set, the bytes are seeded in memory and
// the file is deleted. Shot is pressed on each announcement until a scene change is built, then
// the announcements shown and the final bytes are checked.
TEST_F(SecretModeTest, TheRunsClearsChooseTheAnnouncementsAndShotRecordsThem) {
  struct Case {
    const char* what;
    bool main, top, extra;
    int character;
    Unlock_bytes before;
    std::vector<int> shown;
    Unlock_bytes after;
  };
  // For example, "first main clear on the top difficulty" starts from all-zero bytes. It shows 0
  // and then 1, and ends with extra_open, char_clear[0] and top_clear set. Character 2's extra
  // clear shows nothing and changes nothing.
  const Case cases[] = {
      {"main clear", true, false, false, 0, {}, {0}, {1, {1, 0, 0}, 0, 0, 0}},
      {"first main clear on the top difficulty", true, true, false, 0, {}, {0, 1}, {1, {1, 0, 0}, 1, 0, 0}},
      {"top difficulty, character already cleared", true, true, false, 1, {1, {0, 1, 0}, 0, 0, 0}, {1},
       {1, {0, 1, 0}, 1, 0, 0}},
      {"extra clear with character 0", false, false, true, 0, {1, {1, 0, 0}, 0, 0, 0}, {2}, {1, {1, 0, 0}, 0, 1, 0}},
      {"extra clear with character 0, character 1 open", false, false, true, 0, {1, {1, 0, 0}, 0, 1, 0}, {},
       {1, {1, 0, 0}, 0, 1, 0}},
      {"extra clear with character 1", false, false, true, 1, {1, {0, 1, 0}, 0, 1, 0}, {3}, {1, {0, 1, 0}, 0, 1, 1}},
      {"extra clear with character 2", false, false, true, 2, {}, {}, {}},
      {"nothing", false, false, false, 0, {}, {}, {}},
  };
  for (const Case& c : cases) {
    STG_set& set = STG_set::Get_instance();
    set.clear_main = c.main, set.clear_top = c.top, set.clear_extra = c.extra;
    set.character = c.character;
    SAVE_dat::Get_instance().Init();
    c.before.Into(SAVE_dat::Get_instance().data);
    // Removing the file lets the loop prove that nothing is written until the scene leaves.
    std::filesystem::remove(SAVE_dat::kSave_path);
    Scene_harness& h = Make_scene_harness(Scene_id::Secret_mode);
    std::vector<int> shown;
    Unlock_bytes expected_now = c.before;
    int passes = 0;
    // The 2000-pass cap bounds the loop if the scene never asks for a change.
    while (h.Last_built() == Scene_id::None && passes < 2000) {
      ASSERT_FALSE(std::filesystem::exists(SAVE_dat::kSave_path)) << c.what << ": written only at the end";
      const Secret_mode& s = secret();
      // An announcement waits for Shot only when no fade runs. The bytes must still equal those
      // recorded after the previous Shot.
      if (!s.fading && s.announcement != Secret_mode::Nothing) {
        shown.push_back(s.announcement);
        // Nothing is recorded before the Shot.
        EXPECT_TRUE(Unlock_bytes::Of(SAVE_dat::Get_instance().data) == expected_now) << c.what;
        h.Pass({kKeyZ});
        EXPECT_TRUE(h.Sounded(Se_id::Cursor_03)) << c.what;
        // The bytes after this Shot become the baseline for the next announcement.
        expected_now = Unlock_bytes::Of(SAVE_dat::Get_instance().data);
        passes += 1;
        continue;
      }
      // In the two-announcement case, the shown announcement switches from 0 to 1 at cross-fade
      // frame 100.
      if (s.fading && s.fade_kind == Secret_mode::Cross_fade) {
        EXPECT_EQ(s.announcement, s.fade_frame < 100 ? 0 : 1) << c.what << " at " << s.fade_frame;
      }
      h.Pass();
      ++passes;
    }
    EXPECT_EQ(h.Last_built(), Scene_id::Menu) << c.what;
    EXPECT_EQ(shown, c.shown) << c.what;
    if (c.shown.empty()) {
      EXPECT_EQ(passes, 2) << c.what << ": the change is asked for on the first update";
    }
    EXPECT_TRUE(Unlock_bytes::Of(SAVE_dat::Get_instance().data) == c.after) << c.what;
    // The change to the title menu finalised the scene.
    ASSERT_TRUE(std::filesystem::exists(SAVE_dat::kSave_path)) << c.what;
    // Reloading from a fresh Init proves the bytes reached the file, not just memory.
    SAVE_dat::Get_instance().Init();
    ASSERT_TRUE(SAVE_dat::Get_instance().Load());
    EXPECT_TRUE(Unlock_bytes::Of(SAVE_dat::Get_instance().data) == c.after) << c.what;
  }
}

TEST_F(SecretModeTest, FadesInOverTwoHundredFramesAndOutOver130) {
  STG_set::Get_instance().clear_main = true;
  Scene_harness& h = Make_scene_harness(Scene_id::Secret_mode);
  h.Pass({}, true);
  ASSERT_EQ(h.Draws("DrawRectangle").size(), 1u);
  EXPECT_EQ(h.Draws("DrawRectangle")[0].blend_param, 253) << "255 - 1 x 1.275, truncated";
  EXPECT_EQ(h.Draws_of(secret().pictures[1]).size(), 1u) << "announcement 0 shows picture 01";
  EXPECT_EQ(h.Draws_of(secret().captions[1]).size(), 1u);
  // 198 more passes plus this one make the fade-in's 200th frame, so this Shot is ignored.
  h.Passes(198);
  h.Pass({kKeyZ});
  EXPECT_FALSE(secret().fading) << "the fade-in ends on its 200th frame";
  EXPECT_EQ(secret().fade_kind, Secret_mode::Fade_in) << "keys are not read while it runs";
  h.Pass();
  // A Shot after the fade-in starts the fade-out at frame 0.
  h.Pass({kKeyZ});
  EXPECT_EQ(secret().fade_kind, Secret_mode::Fade_out);
  EXPECT_EQ(secret().fade_frame, 0);
  // After 60 plain passes, the recorded pass is fade frame 61: 61 × 2.125 = 129.625, drawn as 129.
  h.Passes(60);
  h.Pass({}, true);
  EXPECT_EQ(h.Draws("DrawRectangle")[0].blend_param, 129) << "61 x 2.125, truncated";
  h.Passes(68);
  EXPECT_EQ(secret().fade_frame, 129);
  h.Pass();
  EXPECT_EQ(h.Last_built(), Scene_id::None);
  h.Pass();
  EXPECT_EQ(h.Last_built(), Scene_id::Menu) << "asked for when the fade passes 129";
  // Clears the flag so later tests do not inherit a main clear.
  STG_set::Get_instance().clear_main = false;
}

}  // namespace
