/*
 * Meters the frame rate over blocks of 60 passes and paces each pass against the block's start
 * time.
 */
#include "shell/fps_main.h"

#include <cstdint>

#include "platform/text.h"
#include "platform/time_random.h"

namespace {
// Elapsed milliseconds in unsigned 32-bit arithmetic, so that a wrapped counter still subtracts right.
uint32_t Elapsed(int now, int start) { return static_cast<uint32_t>(now) - static_cast<uint32_t>(start); }
}  // namespace

void Fps_main::Meter_and_limit(bool limit) {
  if (count == 0) start_time = ReadMilliCounter();
  if (count == 60) {
    const int now = ReadMilliCounter();
    // A block of 60 passes that took 1020 ms gives 1000 / (1020 / 60) = 1000 / 17, about 58.8 fps.
    fps = 1000.0f / (static_cast<float>(Elapsed(now, start_time)) / 60.0f);
    start_time = now;
    count = 0;
  }
  ++count;
  if (!limit) return;
  // Pass 30 of a block is due at 500 ms; if 480 ms have gone by, it sleeps 20.
  const int64_t due = count * 1000 / 60;
  const int64_t wait = due - static_cast<int64_t>(Elapsed(ReadMilliCounter(), start_time));
  if (wait > 0) SleepMs(static_cast<int>(wait));
}

int Fps_main::Make_font() { return CreateFontToHandle(L"MS UI Gothic", 16, 7, kFontAntialiasEdge); }
