#pragma once
// Controls of the headless backend, for tests, replay checks and benchmarks: a virtual clock,
// scripted input per pass, a settable date and question-box answer, failure injection for the frame
// pump, recorded kit calls and draws, captured debug text, handle accounting and scripted loads.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/time_random.h"

namespace headless {

// Back to a fresh state (call in each test's set-up, before StartupKit).
void Reset();

// ---- Clock and date ---------------------------------------------------------------------------
int64_t VirtualMillis();
void AdvanceClock(int ms);  // SleepMs advances it too
void SetDate(const DateTimeRecord& date);

// ---- Input: one entry per pass, taken by each PumpWindowMessages ------------------------------
struct InputPass {
  std::vector<int> keys;  // kit key codes held this pass
  int pad = 0;            // pad bits
};
void ScriptInput(const std::vector<InputPass>& passes);
// Holds keys and pad bits until changed (used when no script is queued).
void SetHeldKeys(const std::vector<int>& keys, int pad = 0);
size_t InputPassesLeft();

// ---- The window -------------------------------------------------------------------------------
void SetQuestionAnswer(int answer);
// Make the n-th call (1-based, counted from Reset) of pump, clear or present fail.
void FailPumpAt(int call);
void FailClearAt(int call);
void FailPresentAt(int call);
// Every window and frame call made, by name ("StartupKit", "PresentFrame", ...), with its
// arguments after a space where it has any ("SetScreenMode 640 480 32 60").
const std::vector<std::string>& CallLog();
void ClearCallLog();
void LogCall(const std::string& entry);  // used by the kit's areas
// On after Reset. Long runs (replays of a whole game, benchmarks) switch it off: it grows by a few
// entries every pass.
void LogCalls(bool on);
std::wstring WindowTitle();
int RunWhenInactive();

// ---- Drawing ----------------------------------------------------------------------------------
struct DrawCall {
  std::string_view op;        // the kit operation's name (a literal: a whole game records millions)
  std::vector<double> args;   // its numeric arguments in order
  int handle = 0;             // the image, font or model handle, if any
  std::string_view name;      // what the handle names (platform/handle_names.h); empty for none
  // Numeric arguments that are handles as well (the wipe mask's mask): their places in args, with
  // what they name.
  std::vector<std::pair<size_t, std::string_view>> named_args;
  std::vector<float> vertices;  // a triangle strip's: x, y, u, v, r, g, b, a each
  std::wstring text;          // the text drawn, if any
  // A font's making, numbered through the process and never reused (0 for no live font): tells
  // one font from another made alike, and a font from whatever a stale handle comes to name.
  uint64_t font_making = 0;
  int blend_mode = 0, blend_param = 0;
  int tint[3] = {255, 255, 255};
  int clip[4] = {0, 0, 640, 480};
  int sampling = 1;  // the sampling mode in force: 0 nearest, 1 bilinear, 2 anisotropic
  // The 3D state in force: camera (x, y, z, vertical, horizontal, twist), centre, fog.
  float camera[6] = {0, 0, 0, 0, 0, 0};
  float centre[2] = {320, 240};
  int fog_on = 0;
  int fog_rgb[3] = {0, 0, 0};
  float fog_range[2] = {0, 10000};
};
void RecordDraws(bool on);
bool RecordingDraws();
void RecordDraw(DrawCall call);  // fills in the state in force
const std::vector<DrawCall>& DrawCalls();
void ClearDrawCalls();

// A live font handle's making (DrawCall::font_making); 0 for a handle that names no font.
uint64_t FontMadeNumber(int handle);

// ---- Sound ------------------------------------------------------------------------------------
// What the game asks to be heard: every play, stop, volume change and loop start of a sound handle.
struct SoundCall {
  std::string_view op;       // the kit operation's name (a literal)
  std::vector<int> args;     // its arguments other than the handle, in order
  std::string_view name;     // the sound's file; empty for a handle that names no sound
};
void RecordSounds(bool on);
bool RecordingSounds();
void RecordSound(SoundCall call);
const std::vector<SoundCall>& SoundCalls();
void ClearSoundCalls();

// ---- Debug text -------------------------------------------------------------------------------
const std::vector<std::wstring>& DebugLines();  // every line printed since Reset
void ClearDebugLines();

// ---- Background loads -------------------------------------------------------------------------
// When held, queued loads wait for CompleteLoads; otherwise they complete at the next pump.
void HoldLoads(bool hold);
void CompleteLoads(int count = 1 << 30);
}  // namespace headless
