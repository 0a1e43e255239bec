// The real backend: an SDL window with an OpenGL context, SDL's events, joypad and audio device,
// the system clock, and background loads on loader threads.
#include <chrono>
#include <ctime>
#include <thread>

#include "platform/async_loads.h"
#include "platform/debug_text.h"
#include "platform/drawing.h"
#include "platform/platform_backend.h"
#include "platform/render_backend.h"
#include "platform/render_device.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_debug_overlay.h"

namespace {

// The debug text is shown over the frame but must not stay in the draw target, which keeps its
// pixels for trails and for the game's captures: the frame under it is saved and put back.
int PresentWithDebugOverlay(const std::vector<std::wstring>& lines, bool pixel_exact) {
  // The saved frame image is made once and reused on later presents. -1 means none exists yet, and
  // a failed size lookup, as for -1, makes a new screen-sized drawable image.
  static int saved = -1;
  int w = 0, h = 0;
  if (GetImageSize(saved, &w, &h) != 0)
    saved = MakeDrawableImage(kScreenWidth, kScreenHeight, 0, "frame under the debug text");
  // The frame is copied out before the overlay is drawn onto it. The restore below runs only when
  // this copy succeeded.
  const bool kept = CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, saved) == 0;
  DrawDebugOverlay(lines);
  const int result = SdlPresent(pixel_exact);
  if (kept) {
    // Drawing the copy back with no blending, a white tint, a full-screen clip and nearest
    // sampling puts back exactly the captured pixels. The caller's draw state is then set again,
    // so the game sees no change.
    const DrawState state = CurrentDrawState();
    SetBlendState(kBlendNone, 0);
    SetDrawTint(255, 255, 255);
    SetClipRect(0, 0, kScreenWidth, kScreenHeight);
    SetSamplingMode(kSampleNearest);
    DrawImageAt(0, 0, saved, 0);
    SetBlendState(state.blend_mode, state.blend_param);
    SetDrawTint(state.tint[0], state.tint[1], state.tint[2]);
    SetClipRect(state.clip[0], state.clip[1], state.clip[2], state.clip[3]);
    SetSamplingMode(state.sampling);
  }
  return result;
}

class SdlPlatform : public PlatformBackend {
 public:
  void LogCall(const std::string&) override {}
  void SetWindowTitle(const std::wstring& title, bool window_open) override {
    if (window_open) SdlSetTitle(title);
  }
  bool OpenWindow(const WindowSettings& settings, std::string& failure) override {
    SdlWindowSettings sdl;
    sdl.width = settings.width;
    sdl.height = settings.height;
    sdl.fullscreen = settings.fullscreen;
    sdl.title = settings.title;
    return SdlOpenWindow(sdl, failure);
  }
  void CloseWindow() override { SdlCloseWindow(); }
  RenderBackend* MakeRenderBackend() override { return MakeGlRenderBackend(); }
  bool ClearAllowed() override { return true; }
  // Only frames with active debug lines pay for the capture and restore; all other frames go
  // straight to the window.
  int Present(bool pixel_exact) override {
    const std::vector<std::wstring> lines = ActiveDebugLines();
    if (!lines.empty()) return PresentWithDebugOverlay(lines, pixel_exact);
    return SdlPresent(pixel_exact);
  }
  // With no live window there are no events to read, so the game keeps running.
  bool Pump(bool run_when_inactive, bool window_live) override {
    return !window_live || SdlPumpEvents(run_when_inactive);
  }
  void SetRunWhenInactive(int) override {}
  int AskYesNoCancel(const std::wstring& caption, const std::wstring& question) override {
    return SdlQuestionBox(caption, question);
  }

  void ReadKeys(uint8_t keys[256]) override { SdlReadKeys(keys); }
  int ReadPad() override { return SdlReadPad(); }

  // Steady-clock milliseconds are cut to their low 32 bits, so the counter wraps after 2^32 ms,
  // about 49.7 days.
  int MilliCounter() override {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<int>(static_cast<uint32_t>(ms));
  }
  DateTimeRecord LocalDate() override { return LocalDateOf(static_cast<int64_t>(std::time(nullptr))); }
  // A zero wait gives up the rest of the time slice instead of sleeping, so a busy loop still lets
  // other threads run.
  void Sleep(int ms) override {
    if (ms == 0) {
      std::this_thread::yield();
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }

  void DebugLineAdded(const std::wstring&) override {}
  bool RecordingDraws() override { return false; }

  bool OpenAudio(Mixer& mixer) override { return OpenAudioDevice(mixer); }

  // A queued load wakes the loader. Both polling and counting finish whatever loads have been
  // decoded.
  void LoadQueued() override { WakeLoadWorker(); }
  void PollLoads() override { FinishDecodedLoads(); }
  void LoadsCounted() override { FinishDecodedLoads(); }
};

}  // namespace

// Returns a new heap object that nothing here deletes, so the caller holds it.
PlatformBackend* MakeSdlPlatform() { return new SdlPlatform; }
