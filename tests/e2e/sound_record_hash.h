#pragma once
// One number for what a playback asks to be heard: every play, stop, volume change and loop start
// the headless backend records, with each sound by its file (a handle's number depends on what the
// process made and released before). The record is hashed and cleared after every pass.
#include "e2e/word_hash.h"
#include "platform/headless/headless.h"

class Sound_record_hash : public Word_hash {
 public:
  // Hashes the sound calls recorded since the last call, and clears the record.
  void Take_pass() {
    for (const headless::SoundCall& s : headless::SoundCalls()) Add(s);
    headless::ClearSoundCalls();
  }

  void Add(const headless::SoundCall& s) {
    Text(s.op);
    Text(s.name);
    Word(s.args.size());
    for (int a : s.args) Bits(a);
    Fold();
  }
};
