/*
 * Holds the headless platform's whole fake world in one process-wide State: a virtual clock and
 * date, scripted and held input, the question answer, scripted failures, a call log, and records
 * of draws, sounds and debug lines. Tests set it up and read it back through the public functions;
 * the platform code reaches it through the internal ones. Each PumpPass takes the next scripted
 * input pass, or re-applies the held keys once the script runs out. Reset restores every default
 * and forgets reported load failures.
 */
#include "platform/headless/headless.h"

#include <cstring>
#include <deque>

#include "platform/async_loads.h"
#include "platform/headless/headless_state.h"
#include "platform/load_failures.h"
#include "platform/render_device.h"
#include "platform/window.h"

namespace headless {

namespace {

struct State {
  int64_t millis = 0;
  DateTimeRecord date{2026, 1, 1, 12, 34, 56};
  std::deque<InputPass> script;
  // Indexed by key code; a pressed key reads 0x80 and every other reads 0.
  uint8_t keys[256] = {};
  int pad = 0;
  std::vector<int> held_keys;
  int held_pad = 0;
  int answer = kAnswerNo;
  // Call numbers at which pump, clear or present report failure; the counters are incremented
  // before the compare, so 0 never fails.
  int fail_pump_at = 0, fail_clear_at = 0, fail_present_at = 0;
  int pump_calls = 0, clear_calls = 0, present_calls = 0;
  std::vector<std::string> calls;
  bool log_calls = true;
  std::wstring title;
  int run_when_inactive = 0;
  bool record_draws = false;
  std::vector<DrawCall> draws;
  bool record_sounds = false;
  std::vector<SoundCall> sounds;
  std::vector<std::wstring> debug_lines;
  bool hold_loads = false;
};

State& S() {
  static State state;
  return state;
}

// Rebuilds the whole table, so any key not listed reads as up; codes outside 0..255 are dropped.
void ApplyKeys(const std::vector<int>& keys, int pad) {
  std::memset(S().keys, 0, sizeof S().keys);
  for (int code : keys)
    if (code >= 0 && code < 256) S().keys[code] = 0x80;
  S().pad = pad;
}

}  // namespace

void Reset() {
  // Assigning a fresh State also empties the script, the records and the failure points.
  S() = State();
  ForgetReportedLoadFailures();
}

int64_t VirtualMillis() { return S().millis; }
// Zero or negative steps leave the clock where it is, so virtual time never goes back.
void AdvanceClock(int ms) { S().millis += ms > 0 ? ms : 0; }
void SetDate(const DateTimeRecord& date) { S().date = date; }

void ScriptInput(const std::vector<InputPass>& passes) {
  S().script.assign(passes.begin(), passes.end());
}
void SetHeldKeys(const std::vector<int>& keys, int pad) {
  S().held_keys = keys;
  S().held_pad = pad;
  // Applied at once as well as at each unscripted pump, so the keys read as held before the next
  // pass.
  ApplyKeys(keys, pad);
}
size_t InputPassesLeft() { return S().script.size(); }

void SetQuestionAnswer(int answer) { S().answer = answer; }
void FailPumpAt(int call) { S().fail_pump_at = call; }
void FailClearAt(int call) { S().fail_clear_at = call; }
void FailPresentAt(int call) { S().fail_present_at = call; }
const std::vector<std::string>& CallLog() { return S().calls; }
void ClearCallLog() { S().calls.clear(); }
void LogCall(const std::string& entry) {
  if (S().log_calls) S().calls.push_back(entry);
}
void LogCalls(bool on) { S().log_calls = on; }
std::wstring WindowTitle() { return S().title; }
int RunWhenInactive() { return S().run_when_inactive; }

void RecordDraws(bool on) { S().record_draws = on; }
bool RecordingDraws() { return S().record_draws; }
// Each record is stamped with the blend, tint, clip, sampling, camera, centre and fog in force at
// the time of the draw.
void RecordDraw(DrawCall call) {
  if (!S().record_draws) return;
  const DrawState& state = CurrentDrawState();
  call.blend_mode = state.blend_mode;
  call.blend_param = state.blend_param;
  for (int i = 0; i < 3; ++i) call.tint[i] = state.tint[i];
  for (int i = 0; i < 4; ++i) call.clip[i] = state.clip[i];
  call.sampling = state.sampling;
  for (int i = 0; i < 6; ++i) call.camera[i] = state.camera[i];
  call.centre[0] = state.centre[0];
  call.centre[1] = state.centre[1];
  call.fog_on = state.fog_on;
  for (int i = 0; i < 3; ++i) call.fog_rgb[i] = state.fog_rgb[i];
  call.fog_range[0] = state.fog_range[0];
  call.fog_range[1] = state.fog_range[1];
  S().draws.push_back(std::move(call));
}
const std::vector<DrawCall>& DrawCalls() { return S().draws; }
void ClearDrawCalls() { S().draws.clear(); }

void RecordSounds(bool on) { S().record_sounds = on; }
bool RecordingSounds() { return S().record_sounds; }
void RecordSound(SoundCall call) {
  if (S().record_sounds) S().sounds.push_back(std::move(call));
}
const std::vector<SoundCall>& SoundCalls() { return S().sounds; }
void ClearSoundCalls() { S().sounds.clear(); }

const std::vector<std::wstring>& DebugLines() { return S().debug_lines; }
void ClearDebugLines() { S().debug_lines.clear(); }

void HoldLoads(bool hold) { S().hold_loads = hold; }

namespace internal {

DateTimeRecord Date() { return S().date; }

bool PumpPass() {
  State& s = S();
  ++s.pump_calls;
  if (!s.script.empty()) {
    const InputPass pass = s.script.front();
    s.script.pop_front();
    ApplyKeys(pass.keys, pass.pad);
  } else {
    ApplyKeys(s.held_keys, s.held_pad);
  }
  // With fail_pump_at at 3, the third pump reports failure, though its input pass has already been
  // applied.
  return s.pump_calls != s.fail_pump_at;
}
bool ClearSucceeds() { return ++S().clear_calls != S().fail_clear_at; }
bool PresentSucceeds() { return ++S().present_calls != S().fail_present_at; }
const uint8_t* KeyStates() { return S().keys; }
int PadBits() { return S().pad; }
int QuestionAnswer() { return S().answer; }
void SetWindowTitle(const std::wstring& title) { S().title = title; }
void SetRunWhenInactive(int flag) { S().run_when_inactive = flag; }
void AddDebugLine(const std::wstring& line) { S().debug_lines.push_back(line); }
bool LoadsHeld() { return S().hold_loads; }

}  // namespace internal
}  // namespace headless
