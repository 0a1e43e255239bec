#pragma once
// The play scene: it owns the run (STG_main), shows the loading screen while the run's files load
// in the background, hands a finished run over to the next scene, and rebuilds a restarted run
// with a new seed.
#include <functional>
#include <memory>

#include "shell/base_scene.h"
#include "stage/stg_main.h"

class Game : public BaseScene {
 public:
  // pending_loads counts the background loads still to finish (the kit's count by default).
  explicit Game(ISceneChanger* changer, std::function<int()> pending_loads = nullptr);
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  static constexpr int kLoading_passes = 200;

  std::unique_ptr<STG_main> run;
  int load_picture[2] = {-1, -1};
  // The run has had its first draw with nothing left to load. Until then it does not update, so
  // however long the loads take, a run draws and updates in the same order from its seeding on.
  bool ready = false;
  std::function<int()> pending_loads;

 private:
  void Draw_loading(int pass);
};
