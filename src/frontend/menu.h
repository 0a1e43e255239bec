#pragma once
// The title scene: a timed intro builds the title picture, then a list of eight items starts a
// run, opens the other front-end scenes or leaves. Left alone for 1000 frames it plays one of the
// three demonstration replays.
#include "shell/base_scene.h"

class Menu : public BaseScene {
 public:
  static constexpr int kItems = 8;
  static constexpr int kIdle_demo = 1000;  // idle frames before a demonstration
  static constexpr int kFade_frames = 30;

  explicit Menu(ISceneChanger* changer) : BaseScene(changer) {}
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  // The demonstration a draw r of RandomUpTo(30000) picks: r / 10000, with 3 taken as 2.
  static int Demo_of_draw(int r);

  int title[8] = {};     // dat/img/op/op_NN.png
  int caption[8] = {};   // dat/img/op/menu_NN.png
  int wipe_mask = 0;     // dat/img/op/op_blend.bmp
  int item_x[8] = {};
  int item_y[8] = {};
  int intro_active = 0;
  int intro_frame = 0;
  bool fading = false;
  int fade_frame = 0;
  int idle = 0;
  int font = 0;
  int cursor = 0;  // set when the scene is built, kept by Initialize

 private:
  void Update_intro();
  void Draw_intro();
  void Update_list();
  void Decide();
  void Start_demo();
  void Draw_finished();
  void Draw_captions(int offset_x);
  bool Item_open(int item) const;
};
