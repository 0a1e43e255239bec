#pragma once
// The scene manager: owns the one current scene and carries out scene changes.
#include <functional>
#include <memory>

#include "shell/scene_changer.h"
#include "shell/task.h"

class SceneMgr;

// Builds the scene of an id (0..11) with the manager as its changer.
using Scene_factory = std::function<std::unique_ptr<Task>(Scene_id, SceneMgr&)>;

class SceneMgr : public ISceneChanger, public Task {
 public:
  // Builds the boot scene from the table; WinMain calls its Initialize right after.
  explicit SceneMgr(Scene_factory factory);
  ~SceneMgr() override;

  void ChangeScene(Scene_id next) override;
  void Initialize() override;
  // A pending change first (old Finalize, delete, build, new Initialize), then the scene's Update.
  void Update() override;
  void Draw() override;
  // Deletes the current scene without its Finalize (program end: the kit frees its handles).
  void Finalize() override;

  std::unique_ptr<Task> scene;
  int next_scene = static_cast<int>(Scene_id::None);
  bool exit = false;  // set when the exit scene is built; never cleared

 private:
  Scene_factory factory_;
};
