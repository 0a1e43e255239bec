#pragma once
// The ending after a run that clears the six stages: the ending of the character that cleared, as
// pictures chosen by the dialogue's row under the ending dialogue (script 99), the ending music
// from frame 50 and a fade from white; the dialogue starts at frame 300, and when it closes the
// staff roll follows. A run that used a continue gets the short script and one picture.
#include <memory>

#include "shell/base_scene.h"
#include "stage/play_rect.h"
#include "stage/talk_main.h"

class ED_main : public BaseScene {
 public:
  static constexpr int kPictures = 3;
  static constexpr int kTalk_start = 300;  // the frame the dialogue starts on

  ED_main(ISceneChanger* changer, int ending_no, bool continued_flag)
      : BaseScene(changer), ending(ending_no), continued(continued_flag) {}

  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  // Which of the three pictures show at a dialogue row (picture 2 over picture 1 where both do).
  struct Shown {
    bool picture[kPictures] = {};
  };
  static Shown Pictures_at(int ending, bool continued, int row);

  std::unique_ptr<Talk_main> talk;
  std::unique_ptr<Play_rect> area;
  int ending;
  int frame = 0;
  bool continued;
  int pictures[kPictures] = {-1, -1, -1};

 private:
  void Load_script();
};
