#pragma once
// One number for what a playback asks to be heard: every play, stop, volume change and loop start
// the headless backend records, with each sound by its file (a handle's number depends on what the
// process made and released before), pass by pass, with the end of each pass marked so that the
// same calls on another pass of a stretch count otherwise. The record is hashed and cleared after
// every pass.
#include <ostream>

#include "e2e/record_dump.h"
#include "e2e/record_fields.h"
#include "e2e/word_hash.h"
#include "platform/headless/headless.h"

class Sound_record_hash : public Word_hash {
 public:
  // Hashes the sound calls recorded since the last call (and writes them to `dump` when given),
  // and clears the record.
  void Take_pass(std::ostream* dump = nullptr) {
    Hashed_fields hashed(*this);
    Pass(hashed);
    if (dump) {
      Dumped_fields dumped(*dump);
      Pass(dumped);
    }
    headless::ClearSoundCalls();
  }

  // One sound call, as a record of its own.
  void Add(const headless::SoundCall& s) {
    Hashed_fields hashed(*this);
    Sound_fields(s, hashed);
  }

 private:
  template <class Out>
  static void Pass(Out& out) {
    for (const headless::SoundCall& s : headless::SoundCalls()) Sound_fields(s, out);
    Pass_end_fields(out);
  }
};
