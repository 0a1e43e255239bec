#pragma once
// The logical keys with frame counters, fed by the first joypad and the keyboard, or by a replay.
// Counters are kept per joypad button; each key reads the counter of its mapped button.
#include "shell/key_id.h"
#include "shell/singleton.h"

class Controller : public Singleton<Controller> {
  friend class Singleton<Controller>;

 public:
  int held[16] = {};      // per button: logic frames down (1 = went down this frame), keyboard merged
  int released[16] = {};  // per button: logic frames since it went up (joypad or replay only)
  int map[16] = {};       // button of each Key_id; -1 = none
  int replay_frame = 0;   // the replay frame to look up during playback (written by the play object)

  // Zeroes every counter and builds the map from the save data's key configuration (the
  // configuration scene runs it again after each change). A damaged entry gets its default.
  void Init();
  // Once per pass: the keyboard every pass; the joypad or the replay on logic frames only.
  void Update();
  // Gives `key` the first newly pressed button 4..15 other than its own; a key that held that button
  // takes the old one. False when no such button is down.
  bool Set_key(int key);

 private:
  Controller();
};
