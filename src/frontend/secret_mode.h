#pragma once
// The unlock announcements after every run: what the run opened (its clear flags against the save
// image's unlock bytes) is shown as a picture with a caption; Shot records it in the save image and
// the scene fades back to the title menu. A first main-game clear on the top difficulty shows two
// announcements with a cross-fade between them. The save file is written when the scene ends.
#include "shell/base_scene.h"

class Secret_mode : public BaseScene {
 public:
  // What is announced; Nothing leaves for the title menu at once.
  enum Announcement : int { Main_clear = 0, Top_clear = 1, Char1_open = 2, Char2_open = 3, Nothing = 5 };
  enum Fade_kind : int { Fade_out = 1, Fade_in = 2, Cross_fade = 3 };
  static constexpr int kPictures = 4;

  explicit Secret_mode(ISceneChanger* changer) : BaseScene(changer) {}

  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  // The announcement the run's clear flags and the save image's unlock bytes call for.
  static int Choose();
  // The picture and caption number of an announcement, -1 for none.
  static int Picture_of(int announcement);

  int announcement = Nothing;
  int frame = 0;
  int pictures[kPictures] = {-1, -1, -1, -1};
  int captions[kPictures] = {-1, -1, -1, -1};
  bool fading = false;
  int fade_frame = 0;
  int fade_length = 0;
  int fade_kind = 0;

 private:
  void Confirm();
};
