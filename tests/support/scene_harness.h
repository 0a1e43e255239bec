#pragma once
// The front-end scenes in the real frame loop on the headless kit: the scene under test stands in
// the boot scene's place, every scene built after it is noted (and built from the game's table
// when asked, else as an idle scene, so a test sees where the scene under test leads), keys are
// held per pass, draws are recorded on chosen passes, and the effects requested on each pass are
// kept. The folder and data come from the fixture (see scene_fixture.h).
#include <memory>
#include <vector>

#include "archive/archive_dir.h"
#include "game/game_parts.h"
#include "game/scene_table.h"
#include "platform/drawing.h"
#include "platform/window.h"
#include "platform/headless/headless.h"
#include "shell/save_dat.h"
#include "shell/scene_mgr.h"
#include "shell/sound_control.h"
#include "shell/win_main.h"
#include "stage/game.h"
#include "stage/run_harness.h"

class Scene_harness {
 public:
  explicit Scene_harness(Scene_id under_test, bool real_next = false) {
    // The settings WinMain starts the game with.
    UseGameArchiveSettings();
    SelectDrawTarget(kBackBuffer);
    const Game_parts game = The_game();
    parts_.scenes = [this, under_test, real_next](Scene_id id, SceneMgr& manager) -> std::unique_ptr<Task> {
      if (id == Scene_id::First_Load) return Make_scene(under_test, manager);
      built.push_back(id);
      if (real_next) return Make_scene(id, manager);
      return std::make_unique<Idle_scene>();
    };
    // Runs after the scene update and before the draw on every logic frame: the pass's effect
    // requests are still pending then.
    parts_.logic_frame_update = [this, game] {
      const Sound_control& sound = Sound_control::Get_instance();
      for (int s = 0; s < kSe_count; ++s)
        if (sound.se[s].request == 1) sounds.push_back(s);
      if (game.logic_frame_update) game.logic_frame_update();
    };
    manager = std::make_unique<SceneMgr>(parts_.scenes);
    manager->scene->Initialize();
  }
  ~Scene_harness() {
    // As at program end: the scene goes without its Finalize (Finish() runs it where a test wants).
    manager->Finalize();
  }
  Scene_harness(const Scene_harness&) = delete;
  Scene_harness& operator=(const Scene_harness&) = delete;

  // One pass with these kit keys held; false once the loop would end.
  bool Pass(const std::vector<int>& keys = {}, bool record = false) {
    sounds.clear();
    headless::SetHeldKeys(keys, pad);
    headless::ClearDrawCalls();
    headless::RecordDraws(record);
    const STG_main* before = Run();
    const int run_frame = before ? before->run_frame : -1;
    loop_on = Frame_loop_pass(*manager, parts_, SAVE_dat::Get_instance().config.colour_mode);
    headless::RecordDraws(false);
    if (record) draws = headless::DrawCalls();
    ++passes;
    const STG_main* after = Run();
    if (after && after == before && after->run_frame != run_frame)
      hashes.push_back({after->run_frame, Run_state_hash(*after)});
    return loop_on;
  }
  void Passes(int n, const std::vector<int>& keys = {}) {
    for (int i = 0; i < n && loop_on; ++i) Pass(keys);
  }
  // A key down for one pass, then up for one.
  void Tap(int key) {
    Pass({key});
    Pass();
  }
  // Finalises and deletes the current scene, as a scene change does.
  void Finish() {
    if (manager->scene) manager->scene->Finalize();
    manager->scene = std::make_unique<Idle_scene>();
  }

  template <class T>
  T* Scene() const {
    return dynamic_cast<T*>(manager->scene.get());
  }
  STG_main* Run() const {
    const Game* game = Scene<Game>();
    return game ? game->run.get() : nullptr;
  }
  bool Sounded(Se_id id) const {
    for (int s : sounds)
      if (s == static_cast<int>(id)) return true;
    return false;
  }
  Scene_id Last_built() const { return built.empty() ? Scene_id::None : built.back(); }
  // The recorded draws of an operation.
  std::vector<headless::DrawCall> Draws(const std::string& op) const {
    std::vector<headless::DrawCall> out;
    for (const auto& d : draws)
      if (d.op == op) out.push_back(d);
    return out;
  }
  std::vector<headless::DrawCall> Draws_of(int handle) const {
    std::vector<headless::DrawCall> out;
    for (const auto& d : draws)
      if (d.handle == handle && handle != 0) out.push_back(d);
    return out;
  }

  std::unique_ptr<SceneMgr> manager;
  std::vector<Scene_id> built;       // scenes built after the one under test, in order
  std::vector<int> sounds;           // effect slots requested on the last pass
  std::vector<headless::DrawCall> draws;  // of the last recorded pass
  std::vector<Run_harness::Frame_hash> hashes;  // per play frame of a game scene
  int passes = 0;
  bool loop_on = true;
  int pad = 0;  // pad buttons held on every pass (bit n = button n) until changed

 private:
  class Idle_scene : public Task {
   public:
    void Update() override {}
    void Draw() override {}
  };
  Game_parts parts_;
};
