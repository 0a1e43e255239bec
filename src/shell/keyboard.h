#pragma once
// Raw counters of every keyboard key, by kit key code.
#include "shell/singleton.h"

class Keyboard : public Singleton<Keyboard> {
  friend class Singleton<Keyboard>;

 public:
  int held[256] = {};      // passes the key has been down
  int released[256] = {};  // passes since it went up

  // Once per pass, every pass (slow motion does not skip it).
  void Update();

 private:
  Keyboard() = default;
};
