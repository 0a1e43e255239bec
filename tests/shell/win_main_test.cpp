/*
 * Tests the program's entry point end to end on the headless kit. It covers the launch choices
 * read from the save, the start-up call order, failures of the kit or of any frame call, frame
 * pacing, slow motion and the skipped screen clear. WinMain takes a scene factory and an
 * effect-update hook. With to_kit_log set, scene calls go into the kit's own call log, so a single
 * ordered list shows kit and scene calls together. Most tests end the loop by making the window
 * pump fail at a chosen call. They then read the call log, the virtual clock and the shared save
 * and game-speed singletons.
 */
#include "shell/win_main.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "archive/archive_dir.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "logging_scene.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/render_device.h"
#include "shell/fps_main.h"
#include "shell/game_spd.h"
#include "shell/save_dat.h"
#include "shell/window_texts.h"
#include "support/gl_driver.h"
#include "support/shell_fixture.h"

using ::testing::ElementsAreArray;

namespace {

// Set only by the slow-motion test to collect the speed counter on each logic frame. TearDown
// clears it so no later test writes into a vector that is gone.
std::vector<int>* g_effect_counters = nullptr;
void Log_effect_update() {
  headless::LogCall("Effect");
  if (g_effect_counters) g_effect_counters->push_back(Game_spd::Get_instance().counter);
}

class WinMainTest : public Shell_test {
 protected:
  WinMainTest() : Shell_test(false) {}
  // The save, game speed and frame meter are singletons that outlive a test, so they are reset to
  // fixed values before each run.
  void SetUp() override {
    Shell_test::SetUp();
    SAVE_dat::Get_instance().Init();
    // Window mode 1 skips the yes/no question, as the start-up table shows.
    SAVE_dat::Get_instance().config = Screen_config{1, 0, 0};
    Game_spd::Get_instance().Reset();
    Fps_main& fps = Fps_main::Get_instance();
    fps.count = 0;
    fps.fps = 0.0f;
    log.to_kit_log = true;
  }
  void TearDown() override {
    g_effect_counters = nullptr;
    Shell_test::TearDown();
  }
  int Run() { return WinMain({Logging_factory(log), Log_effect_update}); }
  // The kit and scene calls from the first present on.
  std::vector<std::string> From_first_present() const {
    const auto& calls = headless::CallLog();
    // With no present logged, find returns end and the result is empty.
    auto it = std::find(calls.begin(), calls.end(), "PresentFrame");
    return std::vector<std::string>(it, calls.end());
  }
  static int Count(const std::string& entry) {
    const auto& calls = headless::CallLog();
    return static_cast<int>(std::count(calls.begin(), calls.end(), entry));
  }
  Scene_log log;
};

TEST_F(WinMainTest, StartUpOrderOverTheLaunchOptions) {
  struct Case {
    int window_mode, answer, colour, scaling;
    std::vector<std::string> expected;
    int sampling;
  };
  // The calls every run ends with when the first pass fails at its pump. The start-up cases splice
  // a full pass in before the final pump.
  const std::vector<std::string> tail = {"StartupKit", "SelectDrawTarget -2", "ctor 0#1", "Initialize 0#1",
                                         "PresentFrame", "PumpWindowMessages", "dtor 0#1", "ShutdownKit"};
  // Mode 2 and out-of-range modes ask the question. Yes gives ChangeWindowMode 0 plus the scaling
  // call, No gives 1, and no answer passes 2 through. Colour 1 gives 16-bit, and 0 or an unknown
  // value gives 32-bit.
  const Case cases[] = {
      {2, kAnswerYes, 0, 1,
       {"EnableLogFile 0", "AskYesNoCancel", "SetScreenMode 640 480 32 60", "SetWindowIconResource 101",
        "SetWindowTitle", "SetFullscreenScalingMode 1", "ChangeWindowMode 0"}, kSampleBilinear},
      {2, kAnswerNo, 1, 0,
       {"EnableLogFile 0", "AskYesNoCancel", "SetScreenMode 640 480 16 60", "SetWindowIconResource 101",
        "SetWindowTitle", "ChangeWindowMode 1"}, kSampleNearest},
      {1, kAnswerYes, 0, 2,
       {"EnableLogFile 0", "SetScreenMode 640 480 32 60", "SetWindowIconResource 101", "SetWindowTitle",
        "ChangeWindowMode 1"}, kSampleBilinear},
      // No answer of the three: the mode stays 2, which opens a window.
      {2, 0, 0, 0,
       {"EnableLogFile 0", "AskYesNoCancel", "SetScreenMode 640 480 32 60", "SetWindowIconResource 101",
        "SetWindowTitle", "ChangeWindowMode 2"}, kSampleBilinear},
      // Values out of range from the launcher's file: ask, and 32-bit colour.
      {9, kAnswerNo, 5, 0,
       {"EnableLogFile 0", "AskYesNoCancel", "SetScreenMode 640 480 32 60", "SetWindowIconResource 101",
        "SetWindowTitle", "ChangeWindowMode 1"}, kSampleBilinear},
  };
  for (const Case& c : cases) {
    headless::Reset();
    log = Scene_log{};
    log.to_kit_log = true;
    SAVE_dat::Get_instance().config = Screen_config{c.window_mode, c.colour, c.scaling};
    headless::SetQuestionAnswer(c.answer);
    headless::FailPumpAt(2);  // one pass, then quit
    int sampling_at_draw = -1;
    // Reads the sampling in effect while the scene draws, which is where the launch scaling choice
    // shows.
    log.on_draw[0] = [&](ISceneChanger&) { sampling_at_draw = CurrentDrawState().sampling; };
    EXPECT_EQ(Run(), 0);
    std::vector<std::string> expected = c.expected;
    // Drops the tail's last three entries, keeping it through the first present; the pass and a
    // fresh ending follow.
    expected.insert(expected.end(), tail.begin(), tail.end() - 3);
    expected.insert(expected.end(), {"PumpWindowMessages", "ClearDrawTarget", "Update 0#1", "Effect", "Draw 0#1",
                                     "PresentFrame", "PumpWindowMessages", "dtor 0#1", "ShutdownKit"});
    EXPECT_THAT(headless::CallLog(), ElementsAreArray(expected)) << "window mode " << c.window_mode;
    EXPECT_EQ(sampling_at_draw, c.sampling) << "window mode " << c.window_mode;
  }
}

TEST_F(WinMainTest, AKitThatCannotStartEndsWithAFailureSayingWhatIsMissing) {
  struct Case {
    const char* variable;
    const char* value;
    const char* missing;
  };
  const Case cases[] = {
      {"SDL_VIDEODRIVER", "no_such_driver", "no usable video driver"},
      // Mesa's software driver told to offer OpenGL 2.1 at most.
      {"MESA_GL_VERSION_OVERRIDE", "2.1", "no OpenGL 3.3 context"},
  };
  KeepGlDriverLoaded();
  // No overwrite, so a video driver already chosen in the environment stays. The offscreen driver
  // runs without a display.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (const Case& c : cases) {
    log = Scene_log{};
    // Should the kit start after all, its first pass asks for the exit scene: the loop ends.
    log.on_update[0] = [](ISceneChanger& changer) { changer.ChangeScene(Scene_id::Exit); };
    // Saved so the variable can be restored after the run, or removed if it was unset.
    const char* old = std::getenv(c.variable);
    const std::string saved = old ? old : "";
    setenv(c.variable, c.value, 1);
    // Only this test uses the real kit. The headless one is selected again right after the run so
    // later cases and tests keep it.
    SelectKitBackend(KitBackend::Sdl);
    ::testing::internal::CaptureStderr();
    const int status = Run();
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (old) setenv(c.variable, saved.c_str(), 1);
    else unsetenv(c.variable);
    SelectKitBackend(KitBackend::Headless);
    if (std::find(log.calls.begin(), log.calls.end(), "Update 0#1") != log.calls.end()) {
      ADD_FAILURE() << "the kit started with " << c.variable << "=" << c.value
                    << ": this test needs a process of its own (Mesa reads its settings once per process,"
                    << " at the first OpenGL context), as make test runs it";
      continue;
    }
    EXPECT_NE(status, 0) << c.missing;
    EXPECT_NE(err.find(std::string("The game cannot start: ") + c.missing), std::string::npos) << err;
    // The frame loop never ran: the first present failed.
    EXPECT_THAT(log.calls, ElementsAreArray({"ctor 0#1", "Initialize 0#1", "dtor 0#1"})) << c.missing;
    EXPECT_FALSE(KitIsRunning());
  }
}

TEST_F(WinMainTest, CancelEndsBeforeTheKitStarts) {
  SAVE_dat::Get_instance().config = Screen_config{2, 0, 0};
  headless::SetQuestionAnswer(kAnswerCancel);
  // Cleared first so the assertions below can pass only if WinMain itself set the file layer.
  SetUseArchive(0);
  SetArchiveExtension(L"");
  StoreArchiveKeyString(nullptr);
  EXPECT_EQ(Run(), 0);
  EXPECT_THAT(headless::CallLog(), ElementsAreArray({"EnableLogFile 0", "AskYesNoCancel"}));
  EXPECT_FALSE(KitIsRunning());
  // No scene was ever built, because the cancel returns before the boot scene exists.
  EXPECT_EQ(log.built, 0);
  // The file layer was set up first: archives on, "tnd", and the key the archives are packed with
  // (only its first 12 bytes count).
  const ArchiveSettings& archives = ArchiveLayerSettings();
  EXPECT_EQ(archives.archives_off, 0);
  EXPECT_EQ(archives.extension, L"tnd");
  EXPECT_EQ(archives.key_set, 1);
  const std::wstring key = kDefaultArchiveKeyString;
  EXPECT_EQ(std::string(archives.key_string), std::string(key.begin(), key.begin() + 12));
}

TEST_F(WinMainTest, EachFailingFrameCallEndsTheLoopWithoutFinalize) {
  struct Case {
    const char* name;
    void (*fail)();
    int passes_updated;
  };
  // The present after Initialize is the first present. A pump or present failing at its 3rd call
  // comes after two passes, a clear failing at its 2nd after one, and a first present failing
  // before any.
  const Case cases[] = {
      {"first present", [] { headless::FailPresentAt(1); }, 0},
      {"pump", [] { headless::FailPumpAt(3); }, 2},
      {"clear", [] { headless::FailClearAt(2); }, 1},
      {"present", [] { headless::FailPresentAt(3); }, 2},
  };
  for (const Case& c : cases) {
    headless::Reset();
    log = Scene_log{};
    c.fail();
    EXPECT_EQ(Run(), 0) << c.name;
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Update 0#1"), c.passes_updated) << c.name;
    // On every failure the scene is destroyed without Finalize, and the kit shuts down once, as
    // the last call.
    EXPECT_EQ(std::count(log.calls.begin(), log.calls.end(), "Finalize 0#1"), 0) << c.name;
    EXPECT_EQ(log.calls.back(), "dtor 0#1") << c.name;
    EXPECT_EQ(Count("ShutdownKit"), 1) << c.name;
    EXPECT_EQ(headless::CallLog().back(), "ShutdownKit") << c.name;
  }
}

TEST_F(WinMainTest, OnePassRunsInOrderAndSleepsTheRestOfTheFrame) {
  // The third pump fails, so exactly two passes run.
  headless::FailPumpAt(3);
  std::vector<int64_t> clock_at_draw, clock_at_update;
  log.on_draw[0] = [&](ISceneChanger&) { clock_at_draw.push_back(headless::VirtualMillis()); };
  log.on_update[0] = [&](ISceneChanger&) { clock_at_update.push_back(headless::VirtualMillis()); };
  Run();
  EXPECT_THAT(From_first_present(),
              ElementsAreArray({"PresentFrame", "PumpWindowMessages", "ClearDrawTarget", "Update 0#1", "Effect",
                                "Draw 0#1", "PresentFrame", "PumpWindowMessages", "ClearDrawTarget", "Update 0#1",
                                "Effect", "Draw 0#1", "PresentFrame", "PumpWindowMessages", "dtor 0#1",
                                "ShutdownKit"}));
  // The first frame of a block is due 16 ms after its start.
  ASSERT_EQ(clock_at_update.size(), 2u);
  // The virtual clock moves only when the loop sleeps. So the gap from pass 1's draw to pass 2's
  // update is the sleep for the rest of the frame.
  EXPECT_EQ(clock_at_update[1] - clock_at_draw[0], 16);
}

TEST_F(WinMainTest, ABenchmarksHooksMarkTheUpdatesAndTheDrawsEndsAndTheLimitOffNeverSleeps) {
  headless::FailPumpAt(3);
  std::vector<int64_t> clock_at_update;
  log.on_update[0] = [&](ISceneChanger&) { clock_at_update.push_back(headless::VirtualMillis()); };
  Game_parts parts{Logging_factory(log), Log_effect_update};
  parts.after_update = [] { headless::LogCall("after update"); };
  parts.after_draw = [] { headless::LogCall("after draw"); };
  // With the rate limit off nothing sleeps, so both updates see the same virtual time.
  parts.limit_rate = false;
  WinMain(parts);
  EXPECT_THAT(From_first_present(),
              ElementsAreArray({"PresentFrame", "PumpWindowMessages", "ClearDrawTarget", "Update 0#1", "Effect",
                                "after update", "Draw 0#1", "after draw", "PresentFrame", "PumpWindowMessages",
                                "ClearDrawTarget", "Update 0#1", "Effect", "after update", "Draw 0#1", "after draw",
                                "PresentFrame", "PumpWindowMessages", "dtor 0#1", "ShutdownKit"}));
  ASSERT_EQ(clock_at_update.size(), 2u);
  EXPECT_EQ(clock_at_update[1], clock_at_update[0]);
  EXPECT_EQ(Fps_main::Get_instance().count, 2) << "the meter still counts";
}

TEST_F(WinMainTest, TheExitSceneRunsItsFirstPassAndIsNeverShown) {
  // The pump fails only at its 10th call, so the loop here must end through the exit scene. That
  // scene is built, updated and drawn once, then destroyed with no Finalize and no further
  // present.
  headless::FailPumpAt(10);
  log.on_update[0] = [](ISceneChanger& c) { c.ChangeScene(Scene_id::Exit); };
  Run();
  EXPECT_THAT(From_first_present(),
              ElementsAreArray({"PresentFrame", "PumpWindowMessages", "ClearDrawTarget", "Update 0#1", "Effect",
                                "Draw 0#1", "PresentFrame", "PumpWindowMessages", "ClearDrawTarget", "Finalize 0#1",
                                "dtor 0#1", "ctor 11#2", "Initialize 11#2", "Update 11#2", "Effect", "Draw 11#2",
                                "dtor 11#2", "ShutdownKit"}));
}

TEST_F(WinMainTest, SlowMotionGivesFiftyLogicFramesOverTheNext150Passes) {
  std::vector<int> seen;       // the counter each pass's scene update sees
  std::vector<int> logic;      // the counter on each logic frame (from the effect update)
  g_effect_counters = &logic;
  int pass = 0;
  constexpr int kStart = 3;
  log.on_update[0] = [&](ISceneChanger&) {
    ++pass;
    Game_spd& spd = Game_spd::Get_instance();
    if (pass > kStart) seen.push_back(spd.slow ? spd.counter : -1);
    if (pass == kStart) {
      spd.slow = true;
      // With the divisor at 3 (checked below) the counter starts at 150. It drops by one before
      // each later scene update, and a logic frame comes at each multiple of 3.
      spd.counter = spd.divisor * 50;
      logic.clear();
    }
  };
  // Pump n comes before pass n, so passes 1 to kStart + 151 run: the starting pass, 150 slowed
  // passes and one normal pass.
  headless::FailPumpAt(kStart + 152);
  Run();
  ASSERT_EQ(seen.size(), 151u);
  for (int i = 0; i < 150; ++i) EXPECT_EQ(seen[i], 149 - i);
  EXPECT_EQ(seen[150], -1);  // the pass that saw 0 ended it
  // Logic frames after the start: 147, 144, ..., 0, then every pass again.
  std::vector<int> expected;
  expected.push_back(150);  // the starting pass itself, whose effect update runs after the scene's
  for (int c = 147; c >= 0; c -= 3) expected.push_back(c);
  expected.push_back(0);
  EXPECT_EQ(logic, expected);
  // One frame for the starting pass, fifty slowed ones, and one from the pass after slow motion
  // ended.
  EXPECT_EQ(logic.size(), 1u + 50u + 1u);
  EXPECT_FALSE(Game_spd::Get_instance().slow);
  EXPECT_EQ(Game_spd::Get_instance().divisor, 3);
}

TEST_F(WinMainTest, TrailsSkipTheClearOfTheNextPassOnly) {
  int pass = 0;
  log.on_update[0] = [&](ISceneChanger&) {
    // Set during pass 2's update, so it affects pass 3's clear; pass 4 clears again.
    if (++pass == 2) SAVE_dat::Get_instance().clear_screen = false;
  };
  headless::FailPumpAt(5);
  Run();
  // Per pass, whether it cleared: passes 1..4.
  std::vector<bool> cleared;
  const auto& calls = headless::CallLog();
  // A pump followed by anything but the final destructor begins a pass, and whether the next call
  // is ClearDrawTarget tells if that pass cleared.
  for (size_t i = 0; i + 1 < calls.size(); ++i)
    if (calls[i] == "PumpWindowMessages" && calls[i + 1] != "dtor 0#1") cleared.push_back(calls[i + 1] == "ClearDrawTarget");
  EXPECT_EQ(cleared, (std::vector<bool>{true, true, false, true}));
}

}  // namespace

