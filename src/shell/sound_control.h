#pragma once
// Stand-in until the sound manager lands: the calls the frame loop and the boot scene make.
#include "shell/singleton.h"

class Sound_control : public Singleton<Sound_control> {
  friend class Singleton<Sound_control>;

 public:
  void Update_se() {}
  void Update_bgm() {}
  void Stop_bgm() {}

 private:
  Sound_control() = default;
};
