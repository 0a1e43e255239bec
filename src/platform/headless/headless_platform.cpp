// The headless backend: a virtual clock, scripted input, dates, question answers and frame-call
// failures, recorded calls and draws, silent sound and background loads completed by the pump or
// by the test (headless.h).
#include "platform/async_loads.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"
#include "platform/platform_backend.h"
#include "platform/render_backend.h"

namespace {

// Each override forwards to the headless state (headless.h, headless_state.h) or does nothing:
// opening a window always succeeds, closing does nothing, and drawing goes to the CPU-texture
// device from MakeHeadlessRenderBackend.
class HeadlessPlatform : public PlatformBackend {
 public:
  void LogCall(const std::string& entry) override { headless::LogCall(entry); }
  void SetWindowTitle(const std::wstring& title, bool) override { headless::internal::SetWindowTitle(title); }
  bool OpenWindow(const WindowSettings&, std::string&) override { return true; }
  void CloseWindow() override {}
  RenderBackend* MakeRenderBackend() override { return MakeHeadlessRenderBackend(); }
  bool ClearAllowed() override { return headless::internal::ClearSucceeds(); }
  // A failure set with FailPresentAt comes back as -1; any other present returns 0.
  int Present(bool) override { return headless::internal::PresentSucceeds() ? 0 : -1; }
  bool Pump(bool, bool) override { return headless::internal::PumpPass(); }
  void SetRunWhenInactive(int flag) override { headless::internal::SetRunWhenInactive(flag); }
  int AskYesNoCancel(const std::wstring&, const std::wstring&) override {
    return headless::internal::QuestionAnswer();
  }

  void ReadKeys(uint8_t keys[256]) override {
    const uint8_t* states = headless::internal::KeyStates();
    for (int i = 0; i < 256; ++i) keys[i] = states[i];
  }
  int ReadPad() override { return headless::internal::PadBits(); }

  // Keeps only the low 32 bits of the virtual clock, so the counter wraps as a 32-bit millisecond
  // tick would.
  int MilliCounter() override { return static_cast<int>(static_cast<uint32_t>(headless::VirtualMillis())); }
  DateTimeRecord LocalDate() override { return headless::internal::Date(); }
  void Sleep(int ms) override { headless::AdvanceClock(ms); }  // the virtual clock never waits

  void DebugLineAdded(const std::wstring& line) override { headless::internal::AddDebugLine(line); }
  bool RecordingDraws() override { return headless::RecordingDraws(); }

  // Returns false: no audio device is opened.
  bool OpenAudio(Mixer&) override { return false; }

  void LoadQueued() override {}
  void PollLoads() override {
    // Unless HoldLoads is on, each poll completes every queued load, since CompleteLoads' default
    // count of 1 << 30 covers them all.
    if (!headless::internal::LoadsHeld()) headless::CompleteLoads();
  }
  void LoadsCounted() override {}
};

}  // namespace

// A new backend on each call.
PlatformBackend* MakeHeadlessPlatform() { return new HeadlessPlatform; }
