#pragma once
// One number for what a playback draws: every draw the headless backend records, every field of
// it (record_fields.h), and every line the debug text shows over the frame, pass by pass, with the
// end of each pass marked so that the same draws on another pass of a stretch count otherwise.
// The record is hashed and cleared after every pass, so that a whole game never holds its draws;
// the debug lines stay for the kit's own checks, and are taken by their index.
//
// The fps meter's text stays out: its value comes from the clock and from a meter no test resets.
// It is known by its font's making (headless::DrawCall::font_making), which no other font ever has:
// not one made alike, nor one a stale handle of the meter's comes to name once its kit has ended.
// The meter's font must be live when the hash is made (Meter_font below makes it as the boot does).
// Its place and format are the play screen's to change, and a meter moved or reworded would still
// be left out; matching them instead would let a moved meter into the hash, where its value would
// make the draws differ from process to process.
#include <cstdint>
#include <ostream>

#include "e2e/record_dump.h"
#include "e2e/record_fields.h"
#include "e2e/word_hash.h"
#include "platform/headless/headless.h"
#include "shell/fps_main.h"

class Draw_record_hash : public Word_hash {
 public:
  // Leaves out the draws of the font made `meter_font` (headless::FontMadeNumber); 0 leaves out none.
  // Debug lines printed before it is made are not its own.
  explicit Draw_record_hash(uint64_t meter_font = 0)
      : meter_font_(meter_font), debug_lines_taken_(headless::DebugLines().size()) {}

  // The fps meter's font made anew in the running kit, as the boot scene makes it: its making.
  static uint64_t Meter_font() {
    Fps_main::Get_instance().font = Fps_main::Make_font();
    return headless::FontMadeNumber(Fps_main::Get_instance().font);
  }

  // Hashes the pass recorded since the last call (and writes it to `dump` when given), and clears
  // the draw record.
  void Take_pass(std::ostream* dump = nullptr) {
    // A kit reset empties the debug lines: what is there then is new.
    if (headless::DebugLines().size() < debug_lines_taken_) debug_lines_taken_ = 0;
    Hashed_fields hashed(*this);
    Pass(hashed);
    if (dump) {
      Dumped_fields dumped(*dump);
      Pass(dumped);
    }
    debug_lines_taken_ = headless::DebugLines().size();
    headless::ClearDrawCalls();
  }

  // One draw, as a record of its own.
  void Add(const headless::DrawCall& d) {
    Hashed_fields hashed(*this);
    Draw_fields(d, hashed);
  }

 private:
  template <class Out>
  void Pass(Out& out) const {
    for (const headless::DrawCall& d : headless::DrawCalls())
      if (meter_font_ == 0 || d.font_making != meter_font_) Draw_fields(d, out);
    const auto& lines = headless::DebugLines();
    for (size_t i = debug_lines_taken_; i < lines.size(); ++i) Debug_line_fields(lines[i], out);
    Pass_end_fields(out);
  }

  uint64_t meter_font_;
  size_t debug_lines_taken_;
};
