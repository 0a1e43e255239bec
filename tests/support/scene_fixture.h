#pragma once
// Tests of the front-end scenes through the scene harness: a folder of the test's own that sees
// the shared sample data (RunTest), the kit on the headless backend, default save data and key
// map, and run parameters as a fresh start has them.
#include <filesystem>
#include <memory>
#include <string>

#include "shell/controller.h"
#include "shell/replay_main.h"
#include "shell/stg_set.h"
#include "support/run_fixture.h"
#include "support/scene_harness.h"

class SceneTest : public RunTest {
 protected:
  void SetUp() override {
    RunTest::SetUp();
    Controller::Get_instance().Init();
    STG_set& set = STG_set::Get_instance();
    set.difficulty = 1, set.character = 0, set.stage = 1, set.seed = 0;
    set.extra = set.practice = set.replay_play = set.demo = set.assist_mode = false;
    set.replay_record = true;
    set.rank_entry = false;
    set.replay_room_mode = 0;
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
