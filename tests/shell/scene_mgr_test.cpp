/*
 * Tests the scene manager driven the way the frame loop drives it, with one Update and then one
 * Draw per pass. A logging factory records each scene's construction, lifecycle calls and
 * destruction as "call id#n", where n counts the scenes built so far. Per-id hooks let a scene ask
 * for a change from inside its Update or Draw. The tests check that a request is applied at the
 * start of the next pass and that the last request of a pass wins. They also check that
 * out-of-range ids are dropped with a debug line, and that the exit scene sets the exit flag and
 * is destroyed without Finalize.
 */
#include "shell/scene_mgr.h"

#include <gmock/gmock.h>

#include "logging_scene.h"
#include "shell/exit_scene.h"
#include "support/shell_fixture.h"

using ::testing::ElementsAre;

namespace {

class SceneMgrTest : public Shell_test {
 protected:
  // One pass as the frame loop drives the manager.
  void Pass(SceneMgr& manager) {
    manager.Update();
    manager.Draw();
  }
  // Shared by the factory and the tests: it holds the recorded calls and the per-id update and
  // draw hooks.
  Scene_log log;
};

TEST_F(SceneMgrTest, AChangeTakesEffectAtTheStartOfTheNextPass) {
  SceneMgr manager(Logging_factory(log));
  manager.Initialize();
  // Hook for id 0, the boot scene. The request is made during the first pass's Update, and that
  // same pass still draws the old scene.
  log.on_update[0] = [](ISceneChanger& c) { c.ChangeScene(Scene_id::Menu); };
  Pass(manager);
  // Clearing here leaves only the second pass in the log, where the switch happens before that
  // pass's Update.
  log.calls.clear();
  Pass(manager);
  EXPECT_THAT(log.calls, ElementsAre("Finalize 0#1", "dtor 0#1", "ctor 1#2", "Initialize 1#2", "Update 1#2",
                                     "Draw 1#2"));
  // The pending request goes back to None once applied, so later passes do not rebuild the scene.
  EXPECT_EQ(manager.next_scene, static_cast<int>(Scene_id::None));
}

TEST_F(SceneMgrTest, RequestTable) {
  struct Case {
    const char* name;
    std::function<void(ISceneChanger&)> on_update, on_draw;
    std::vector<std::string> next_pass;
    bool debug_line = false;
  };
  // Each case runs one pass with its hook and then checks the calls of the second pass. debug_line
  // says whether the manager must report the request.
  const Case cases[] = {
      {"two requests: the later wins",
       [](ISceneChanger& c) { c.ChangeScene(Scene_id::Menu); c.ChangeScene(Scene_id::Config); }, nullptr,
       {"Finalize 0#1", "dtor 0#1", "ctor 7#2", "Initialize 7#2", "Update 7#2", "Draw 7#2"}},
      {"a request then None: no change",
       [](ISceneChanger& c) { c.ChangeScene(Scene_id::Menu); c.ChangeScene(Scene_id::None); }, nullptr,
       {"Update 0#1", "Draw 0#1"}},
      {"own id: a fresh instance",
       [](ISceneChanger& c) { c.ChangeScene(Scene_id::First_Load); }, nullptr,
       {"Finalize 0#1", "dtor 0#1", "ctor 0#2", "Initialize 0#2", "Update 0#2", "Draw 0#2"}},
      {"from Draw: no further Update of the old scene", nullptr,
       [](ISceneChanger& c) { c.ChangeScene(Scene_id::Menu); },
       {"Finalize 0#1", "dtor 0#1", "ctor 1#2", "Initialize 1#2", "Update 1#2", "Draw 1#2"}},
      {"id 13: dropped", [](ISceneChanger& c) { c.ChangeScene(static_cast<Scene_id>(13)); }, nullptr,
       {"Update 0#1", "Draw 0#1"}, true},
      {"id -1: dropped", [](ISceneChanger& c) { c.ChangeScene(static_cast<Scene_id>(-1)); }, nullptr,
       {"Update 0#1", "Draw 0#1"}, true},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty log and an empty debug-line list, because the check is
    // whether any line exists at all.
    log = Scene_log{};
    headless::ClearDebugLines();
    SceneMgr manager(Logging_factory(log));
    manager.Initialize();
    // once keeps the hook to the first pass. Without it, the fresh 0#2 of the own-id case would
    // request again, and so would every pass of the None case.
    bool once = true;
    if (c.on_update) log.on_update[0] = [&](ISceneChanger& ch) { if (once) c.on_update(ch); once = false; };
    if (c.on_draw) log.on_draw[0] = [&](ISceneChanger& ch) { if (once) c.on_draw(ch); once = false; };
    Pass(manager);
    log.calls.clear();
    Pass(manager);
    EXPECT_EQ(log.calls, c.next_pass) << c.name;
    const auto& lines = headless::DebugLines();
    EXPECT_EQ(!lines.empty(), c.debug_line) << c.name;
    if (c.debug_line && !lines.empty()) {
      EXPECT_NE(lines.back().find(L"ScenMgr : 予期せぬ画面変更です"), std::wstring::npos);
    }
  }
}

TEST_F(SceneMgrTest, ExitSetsTheFlagAndIsNeverFinalized) {
  SceneMgr manager(Logging_factory(log));
  manager.Initialize();
  // Requested from outside a pass; the manager applies it at the next Update.
  manager.ChangeScene(Scene_id::Exit);
  Pass(manager);
  EXPECT_TRUE(manager.exit);
  log.calls.clear();
  // The manager's Finalize only destroys the exit scene, so the log shows no Finalize 11#2.
  manager.Finalize();
  EXPECT_THAT(log.calls, ElementsAre("dtor 11#2"));
  EXPECT_EQ(manager.scene, nullptr);
}

TEST_F(SceneMgrTest, TheExitSceneLoadsItsPictureAndDrawsTheLine) {
  // Draw recording lets the test find the exit text among the draw calls.
  headless::RecordDraws(true);
  Exit exit_scene(nullptr);
  exit_scene.Initialize();
  exit_scene.Update();
  exit_scene.Draw();
  bool text_seen = false;
  for (const auto& call : headless::DrawCalls())
    if (call.text == L"ゲームを終了します") text_seen = true;
  EXPECT_TRUE(text_seen);
  exit_scene.Finalize();
}

}  // namespace
