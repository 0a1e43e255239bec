#pragma once
// The boot scene: an animated loading screen while the shared graphics and sounds load in the
// background, then the title menu once nothing is pending and at least 100 frames have been drawn.
#include <functional>

#include "shell/base_scene.h"

class First_Load : public BaseScene {
 public:
  struct Particle {
    float x = 0, y = 0, speed = 0;
    int frame = 0;
    float scale = 0;
  };
  static constexpr int kParticles = 20;

  // load_game_graphics: the graphics of the layers above the shell (the effect pictures), loaded
  // with the shared ones.
  explicit First_Load(ISceneChanger* changer, std::function<void()> load_game_graphics = {});
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  // Moves the snow particles one step (updates only, never in the loading loop).
  void Move_particle();
  // One picture of the loading screen; counts the frame.
  void Draw_screen();

  int frame = 0;  // Draw_screen calls so far, the loading loop's included
  int logo = 0;
  int swing = 0;
  int caption = 0;
  int particle_image = 0;
  Particle particle[kParticles];

  // The number of background loads still pending (the kit's count).
  std::function<int()> pending_loads;

 private:
  std::function<void()> load_game_graphics_;
};
