/*
 * Holds one current scene, built through the factory, and replaces it only inside Update.
 * ChangeScene merely records an id. The next Update finalizes and deletes the old scene, builds
 * and initializes the new one, then runs its Update in that same pass.
 */
#include "shell/scene_mgr.h"

#include <utility>

#include "platform/window.h"

namespace {
bool Is_scene(int id) {
  return id >= static_cast<int>(Scene_id::First_Load) && id <= static_cast<int>(Scene_id::Exit);
}
}  // namespace

SceneMgr::SceneMgr(Scene_factory factory) : factory_(std::move(factory)) {
  scene = factory_(Scene_id::First_Load, *this);
}

SceneMgr::~SceneMgr() = default;

void SceneMgr::ChangeScene(Scene_id next) { next_scene = static_cast<int>(next); }

void SceneMgr::Initialize() { scene->Initialize(); }

void SceneMgr::Update() {
  if (next_scene != static_cast<int>(Scene_id::None)) {
    // An unknown id is dropped before the current scene is touched, so the game goes on with it.
    if (!Is_scene(next_scene)) {
      PrintDebugText(L"ScenMgr : 予期せぬ画面変更です");
      next_scene = static_cast<int>(Scene_id::None);
    } else {
      const auto id = static_cast<Scene_id>(next_scene);
      // The old scene is finalized and deleted before the new one is built, so the two never exist
      // together.
      scene->Finalize();
      scene.reset();
      scene = factory_(id, *this);
      if (id == Scene_id::Exit) exit = true;
      next_scene = static_cast<int>(Scene_id::None);
      scene->Initialize();
    }
  }
  scene->Update();
}

void SceneMgr::Draw() { scene->Draw(); }

void SceneMgr::Finalize() { scene.reset(); }
