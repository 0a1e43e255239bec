#pragma once
// The counts of the seven keys a replay records, kept by the run itself: advanced once on every
// play or dialogue frame from the very bits that go into the record. The keyboard counts every
// pass (slow motion included) and keeps counting through a pause, so reading the controller would
// give other counts live than in playback; these counts are the same in both.
#include "shell/key_id.h"

struct Play_keys {
  // The keys a replay record holds, in record order.
  static constexpr int kRecorded[7] = {Key_id::Up, Key_id::Down, Key_id::Right, Key_id::Left,
                                       Key_id::Shot, Key_id::Bomb, Key_id::Slow};

  int count[Key_id::kCount] = {};  // 1 = went down on this play frame; Pause and Skip stay 0

  int operator[](int key) const { return key >= 0 && key < Key_id::kCount ? count[key] : 0; }
  // One play frame: each recorded key counts up while held and drops to 0 when up.
  void Advance(const bool (&held)[Key_id::kCount]) {
    for (int k : kRecorded) count[k] = held[k] ? count[k] + 1 : 0;
  }
};
