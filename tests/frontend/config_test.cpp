// The configuration through the scene harness: the volume rows, the key screen, the way out and
// the save at the end.
#include "frontend/config.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/headless/headless_sound.h"
#include "platform/input.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "support/scene_fixture.h"

namespace {

class ConfigTest : public SceneTest {
 protected:
  // A configuration past its 30-frame fade-in.
  Scene_harness& Config_ready() {
    Scene_harness& h = Make_scene_harness(Scene_id::Config);
    h.Passes(30);
    EXPECT_EQ(cfg().fade_state, Config::kNo_fade);
    return h;
  }
  Config& cfg() { return *scene_->Scene<Config>(); }
  static std::vector<std::wstring> Texts(const Scene_harness& h) {
    std::vector<std::wstring> out;
    for (const auto& d : h.Draws("DrawTextWithFont")) out.push_back(d.text);
    return out;
  }
};

// Right held on the music row: +2 on the first frame and on every frame of the hold past 20,
// clamped at 255; the move sound on hold counts 1, 21, 25, ...; the playing track follows.
TEST_F(ConfigTest, TheMusicVolumeStepsClampsAndIsHeardAtOnce) {
  Sound_control& sound = Sound_control::Get_instance();
  sound.bgm_volume = 250;
  Scene_harness& h = Config_ready();
  sound.Play_bgm(0);
  struct Step {
    int count, volume;
    bool sound;
  };
  const Step steps[] = {{1, 252, true}, {2, 252, false}, {20, 252, false}, {21, 254, true},
                        {22, 255, false}, {23, 255, false}, {25, 255, true}};
  int count = 0;
  for (const Step& s : steps) {
    while (count < s.count) {
      h.Pass({kKeyRight});
      ++count;
    }
    EXPECT_EQ(sound.bgm_volume, s.volume) << s.count;
    EXPECT_EQ(h.Sounded(Se_id::Cursor_00), s.sound) << s.count;
  }
  EXPECT_EQ(headless::SoundStateOf(sound.bgm[0].handle).volume, static_cast<int>(sound.bgm[0].volume * 255 / 255.0));
  EXPECT_EQ(DebugLinesWith(L"曲データの範囲オーバー"), 0);
  h.Pass();
  // With no current track the change says so.
  sound.Stop_bgm();
  h.Pass({kKeyLeft});
  EXPECT_EQ(sound.bgm_volume, 253);
  EXPECT_EQ(DebugLinesWith(L"曲データの範囲オーバー"), 1);
}

TEST_F(ConfigTest, AVolumeShowsAsPercentAndBarOrTheMuteWord) {
  struct Case {
    int bgm, se;
    std::wstring bgm_text, se_text;
    int bgm_bar, se_bar;  // bar's right end, 0 for none
  };
  const Case cases[] = {{0, 255, L"BGM VOLUME  0％", L"SE VOLUME   100％", 0, 470},
                        {128, 1, L"BGM VOLUME  50％", L"SE VOLUME   0％", 370, 270}};
  for (const Case& c : cases) {
    Sound_control& sound = Sound_control::Get_instance();
    sound.bgm_volume = c.bgm;
    sound.se_volume = c.se;
    Scene_harness& h = Config_ready();
    h.Pass({}, true);
    const auto texts = Texts(h);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[0], c.bgm_text);
    const auto bars = h.Draws("DrawRectangle");
    std::vector<int> ends;
    for (const auto& b : bars)
      if (b.args[0] == 270) ends.push_back(static_cast<int>(b.args[2]));
    std::vector<int> expected;
    if (c.bgm_bar) expected.push_back(c.bgm_bar);
    if (c.se_bar) expected.push_back(c.se_bar);
    EXPECT_EQ(ends, expected);
    const bool mute_shown = std::find(texts.begin(), texts.end(), L"MUTE") != texts.end();
    EXPECT_EQ(mute_shown, c.bgm == 0);
  }
}

// The key screen: a pad button pressed on a row takes it (swapping with the key that had it), the
// reset row resets on every frame Shot is held, Pause on the back row returns.
TEST_F(ConfigTest, TheKeyScreenSwapsResetsAndGoesBack) {
  Scene_harness& h = Config_ready();
  const SAVE_dat& save = SAVE_dat::Get_instance();
  const Controller& controller = Controller::Get_instance();
  h.Tap(kKeyDown);
  h.Tap(kKeyDown);
  h.Tap(kKeyZ);
  ASSERT_EQ(cfg().screen, Config::kKeys);
  // Shot's row, Bomb's pad button (5): swapped.
  h.pad = 1 << 5;
  h.Pass();
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_01));
  EXPECT_EQ(save.data.key_config[Key_id::Shot], 5);
  EXPECT_EQ(save.data.key_config[Key_id::Bomb], 4);
  EXPECT_EQ(controller.map[Key_id::Shot], 5);
  EXPECT_EQ(controller.map[Key_id::Bomb], 4);
  h.Pass();
  EXPECT_FALSE(h.Sounded(Se_id::Cursor_01)) << "the button is Shot's now";
  h.pad = 0;
  h.Pass();
  for (int i = 0; i < 4; ++i) h.Tap(kKeyDown);
  ASSERT_EQ(cfg().key_cursor, 4);
  // The reset row: Shot (its keyboard key counts on Shot's button) held resets every frame.
  for (int n = 0; n < 3; ++n) {
    h.Pass({kKeyZ});
    EXPECT_TRUE(h.Sounded(Se_id::Cursor_01)) << n;
    EXPECT_EQ(save.data.key_config[Key_id::Shot], 4);
    EXPECT_EQ(save.data.key_config[Key_id::Bomb], 5);
  }
  h.Pass();
  h.Tap(kKeyDown);
  h.Pass({kKeyEscape});
  EXPECT_EQ(cfg().screen, Config::kMain);
  EXPECT_TRUE(h.Sounded(Se_id::Cursor_03));
}

TEST_F(ConfigTest, PauseGoesToExitThenFadesToTheTitleAndTheSaveKeepsEverything) {
  SAVE_dat& save = SAVE_dat::Get_instance();
  save.data.flag_invincible = 7, save.data.flag_infinite_lives = 8, save.data.flag_dot = 9;
  Sound_control::Get_instance().bgm_volume = 100;
  Sound_control::Get_instance().se_volume = 60;
  Scene_harness& h = Config_ready();
  h.Tap(kKeyRight);
  h.Tap(kKeyDown);
  h.Tap(kKeyLeft);
  h.Tap(kKeyDown);
  h.Pass({kKeyEscape});
  EXPECT_EQ(cfg().cursor, 3);
  h.Pass();
  h.Pass({kKeyEscape});
  EXPECT_EQ(cfg().fade_state, Config::kFade_out);
  h.Passes(30);
  EXPECT_EQ(h.built, (std::vector<Scene_id>{Scene_id::Menu}));
  h.Finish();
  save.data.flag_invincible = save.data.flag_infinite_lives = save.data.flag_dot = 0;
  save.data.bgm_volume = save.data.se_volume = 0;
  ASSERT_TRUE(save.Load());
  EXPECT_EQ(save.data.bgm_volume, 102);
  EXPECT_EQ(save.data.se_volume, 58);
  EXPECT_EQ(save.data.flag_invincible, 7);
  EXPECT_EQ(save.data.flag_infinite_lives, 8);
  EXPECT_EQ(save.data.flag_dot, 9);
  for (int k = 0; k < 9; ++k) EXPECT_EQ(save.data.key_config[k], kDefault_key_config[k]) << k;
}

// Data lines are never formats: a label with "%s%n%d" gets its one number and shows the rest.
TEST_F(ConfigTest, AConfigLineIsDrawnAsTextWithItsOneNumber) {
  Own_folder("text_dat");
  std::filesystem::remove("text_dat/Config");
  std::vector<std::wstring> lines(12, L"x");
  lines[0] = L"%s%n%d";
  lines[2] = L"%s%n";
  std::wstring text = L"\uFEFF";
  for (const auto& line : lines) text += line + L"\r\n";
  dir_.Write("text_dat/Config/config.txt", Utf16Bytes(text));
  Sound_control::Get_instance().bgm_volume = 255;
  Scene_harness& h = Config_ready();
  h.Pass({}, true);
  const auto texts = Texts(h);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts[0], L"%s%n100");
}

}  // namespace
