#pragma once
// Tests of the front-end scenes through the scene harness: a folder of the test's own that sees
// the shared sample data (RunTest), the kit on the headless backend, default save data and key
// map, and the run settings every test starts from.
#include <filesystem>
#include <memory>
#include <string>

#include "shell/controller.h"
#include "shell/replay_main.h"
#include "shell/stg_set.h"
#include "support/run_fixture.h"
#include "support/scene_harness.h"

// The run settings a test or tour starts from: difficulty 1, character 0, stage 1, seed 0, a replay
// recorded and no other mode or result, so that a test sets only what it is about. Not the game's
// own start, which has difficulty 3 and a seed from the date.
inline void Test_run_settings(STG_set& s) {
  s.difficulty = 1, s.character = 0, s.stage = 1, s.seed = 0, s.ending = 0;
  s.extra = s.practice = s.replay_play = s.demo = s.assist_mode = s.continued = s.rank_entry = false;
  s.replay_record = true;
  s.rank_character = s.rank_difficulty = s.rank_score = s.rank_stage = 0;
  s.replay_room_mode = 0;
  s.clear_main = s.clear_top = s.clear_extra = false;
}

class SceneTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Controller::Get_instance().Init();
    Test_run_settings(STG_set::Get_instance());
    headless::SetDate(DateTimeRecord{2024, 5, 17, 13, 45, 12});
  }
  void TearDown() override {
    scene_.reset();
    RunTest::TearDown();
  }

  Scene_harness& Make_scene_harness(Scene_id id, bool real_next = false) {
    scene_.reset();
    scene_ = std::make_unique<Scene_harness>(id, real_next);
    return *scene_;
  }

  // Makes a folder of the shared data the test's own (its entries still link to the shared
  // files), so that the test can add files to it.
  void Own_folder(const std::string& name) {
    namespace fs = std::filesystem;
    const fs::path link = fs::path(dir_.path()) / name;
    const fs::path target = fs::read_symlink(link);
    fs::remove(link);
    fs::create_directory(link);
    for (const auto& entry : fs::directory_iterator(target)) {
      if (entry.is_directory())
        fs::create_directory_symlink(entry.path(), link / entry.path().filename());
      else
        fs::create_symlink(entry.path(), link / entry.path().filename());
    }
  }

  std::unique_ptr<Scene_harness> scene_;
};
