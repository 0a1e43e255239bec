#pragma once
// The staff roll after the ending: moving pictures, a window that wanders over them showing their
// other versions, eight credit captions that fade in and out on a timeline, music and fades. Shot
// held runs the timeline thirty times as fast. At its end the ranking takes the run's name. It
// keeps the stage background of background 10 and steps it, without drawing it.
#include <memory>

#include "backgrounds/back_3d.h"
#include "shell/base_scene.h"

class STAFF_main : public BaseScene {
 public:
  static constexpr int kTexts = 8;
  static constexpr int kRoll_images = 6;
  static constexpr int kLeaf_cells = 5;
  static constexpr int kEnd_timeline = 6699;  // the roll ends once the timeline passes this

  struct Text_slot {
    float x = 0, y = 0;
    int age = 0;
    int active = 0;
    int duration = 0;
    int image = -1;
  };

  explicit STAFF_main(ISceneChanger* changer);

  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  void Advance_timeline();
  // The first inactive slot, -1 when all are in use.
  int Find_free_text() const;
  void Update_texts();
  void Draw_pictures();
  // The alpha of an active slot at its age.
  static double Text_alpha(const Text_slot& slot);

  std::unique_ptr<Back_3d> background;
  Text_slot text_slots[kTexts];
  int next_text = 0;
  int timeline = 0;
  int frame = 0;
  int leaf_cells[kLeaf_cells] = {-1, -1, -1, -1, -1};
  int roll_images[kRoll_images] = {-1, -1, -1, -1, -1, -1};
  int text_images[kTexts] = {-1, -1, -1, -1, -1, -1, -1, -1};
  // The top-left corner of the picture window (200 x 200).
  float window_x = 0, window_y = 0;

 private:
  // 30 while Shot is held, else 1: how fast the timeline, the captions and the window go.
  static int Speed();
};
