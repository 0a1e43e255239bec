#pragma once
// A scene that logs its calls (and, if asked, the kit's call log too), for the scene-manager and
// frame-loop tests. A scene can be told to request a change from its Update or Draw.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/base_scene.h"
#include "shell/scene_mgr.h"

struct Scene_log {
  std::vector<std::string> calls;
  // Hooks run inside a scene's Update/Draw: by scene id, receiving the scene's changer.
  std::map<int, std::function<void(ISceneChanger&)>> on_update, on_draw;
  bool to_kit_log = false;  // also append the calls to the headless kit's call log
  int built = 0;

  void Add(const std::string& entry) {
    calls.push_back(entry);
    if (to_kit_log) headless::LogCall(entry);
  }
};

class Logging_scene : public BaseScene {
 public:
  Logging_scene(ISceneChanger* changer, int id, Scene_log& log)
      : BaseScene(changer), id_(id), n_(++log.built), log_(log) {
    log_.Add("ctor " + Name());
  }
  ~Logging_scene() override { log_.Add("dtor " + Name()); }
  void Initialize() override { log_.Add("Initialize " + Name()); }
  void Finalize() override { log_.Add("Finalize " + Name()); }
  void Update() override {
    log_.Add("Update " + Name());
    if (auto it = log_.on_update.find(id_); it != log_.on_update.end()) it->second(*changer);
  }
  void Draw() override {
    log_.Add("Draw " + Name());
    if (auto it = log_.on_draw.find(id_); it != log_.on_draw.end()) it->second(*changer);
  }
  // "<id>#<instance>", e.g. "1#2": the second scene built, a scene of id 1.
  std::string Name() const { return std::to_string(id_) + "#" + std::to_string(n_); }

 private:
  int id_, n_;
  Scene_log& log_;
};

inline Scene_factory Logging_factory(Scene_log& log) {
  return [&log](Scene_id id, SceneMgr& manager) -> std::unique_ptr<Task> {
    return std::make_unique<Logging_scene>(&manager, static_cast<int>(id), log);
  };
}
