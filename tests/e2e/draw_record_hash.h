#pragma once
// One number for what a playback draws: every draw the headless backend records, every field of
// it, with each handle by what it names (a handle's number depends on what the process made and
// released before, earlier tests included). The record is hashed and cleared after every pass, so
// that a whole game never holds its draws.
//
// The fps meter's text stays out: its value comes from the clock and from a meter no test resets.
// It is known by its font's making (headless::DrawCall::made), which no other font ever has: not
// one made alike, nor one a stale handle of the meter's comes to name once its kit has ended. The
// meter's font must be live when the hash is made (Meter_font below makes it as the boot does).
// Its place and format are the play screen's to change, and a meter moved or reworded would still
// be left out; matching them instead would let a moved meter into the hash, where its value would
// make the draws differ from process to process.
#include <algorithm>
#include <cstdint>

#include "e2e/word_hash.h"
#include "platform/headless/headless.h"
#include "shell/fps_main.h"

class Draw_record_hash : public Word_hash {
 public:
  // Leaves out the draws of the font made `meter_font` (headless::FontMadeNumber); 0 leaves out none.
  explicit Draw_record_hash(uint64_t meter_font = 0) : meter_font_(meter_font) {}

  // The fps meter's font made anew in the running kit, as the boot scene makes it: its making.
  static uint64_t Meter_font() {
    Fps_main::Get_instance().font = Fps_main::Make_font();
    return headless::FontMadeNumber(Fps_main::Get_instance().font);
  }

  // Hashes the draws recorded since the last call, and clears the record.
  void Take_pass() {
    for (const headless::DrawCall& d : headless::DrawCalls())
      if (meter_font_ == 0 || d.made != meter_font_) Add(d);
    headless::ClearDrawCalls();
  }

  void Add(const headless::DrawCall& d) {
    Text(d.op);
    Word(d.args.size());
    for (size_t i = 0; i < d.args.size(); ++i) {
      const auto named =
          std::find_if(d.named_args.begin(), d.named_args.end(), [i](const auto& n) { return n.first == i; });
      if (named != d.named_args.end()) {
        Text(named->second);
      } else {
        Bits(d.args[i]);
      }
    }
    // The handle by its name alone. Every handle that names nothing (none, a failed load, a
    // released one) counts alike and draws nothing alike: which of them a game's singleton holds
    // where a run loads nothing depends on what ran before in the process (a boot scene's handles
    // outlive its kit in an earlier test).
    Text(d.name);
    Word(d.vertices.size());
    for (float v : d.vertices) Bits(v);
    Word(d.text.size());
    for (wchar_t c : d.text) Word(static_cast<uint64_t>(c));
    // The state in force, two 32-bit fields to a word.
    Pair(d.blend_mode, d.blend_param);
    Pair(d.tint[0], d.tint[1]);
    Pair(d.tint[2], d.sampling);
    Pair(d.clip[0], d.clip[1]);
    Pair(d.clip[2], d.clip[3]);
    Pair(d.fog_on, d.fog_rgb[0]);
    Pair(d.fog_rgb[1], d.fog_rgb[2]);
    Pair(d.camera[0], d.camera[1]);
    Pair(d.camera[2], d.camera[3]);
    Pair(d.camera[4], d.camera[5]);
    Pair(d.centre[0], d.centre[1]);
    Pair(d.fog_range[0], d.fog_range[1]);
    Fold();
  }

 private:
  uint64_t meter_font_;
};
