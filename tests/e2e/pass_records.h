#pragma once
// What a playback draws and asks to be heard, hashed pass by pass into stretches that end at
// checkpoints. In a run a checkpoint's stretch runs from the pass after the stretch before it to the
// last pass before the next play frame, so that no pass falls between two (the passes after a run's
// last play frame, to its end, are its last checkpoint's).
#include <ostream>

#include "e2e/draw_record_hash.h"
#include "e2e/sound_record_hash.h"
#include "platform/headless/headless.h"

struct Pass_records {
  explicit Pass_records(uint64_t meter_font) : draws(meter_font) {}

  // Records draws and sound calls from now on (when `on`), from an empty record.
  void Start(bool on) {
    headless::ClearDrawCalls();
    headless::ClearSoundCalls();
    headless::RecordDraws(on);
    headless::RecordSounds(on);
  }
  void Stop() { Start(false); }

  // Takes what the last pass recorded into the stretch; with `dump`, writes it there as well.
  void Take_pass(std::ostream* dump = nullptr) {
    draws.Take_pass(dump);
    sounds.Take_pass(dump);
  }
  // Starts the next stretch.
  void Restart() {
    draws.Restart();
    sounds.Restart();
  }

  // A pass of a run: `frame` is the play frame it ran, or -1 for none. A stretch ends with the last
  // pass before the first play frame after a multiple of `every`.
  void Take_play_pass(int frame, int every) {
    if (frame >= 0 && restart_due) {
      Restart();
      restart_due = false;
    }
    Take_pass();
    if (frame < 0) return;
    latest = frame;
    restart_due = frame % every == 0;
  }

  Draw_record_hash draws;
  Sound_record_hash sounds;
  int latest = -1;  // the last play frame taken: the stretch's checkpoint so far
  bool restart_due = false;
};
