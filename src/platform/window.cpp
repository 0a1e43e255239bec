#include "platform/window.h"

#include <string>

#include "archive/archive_dir.h"
#include "platform/async_loads.h"
#include "platform/backend.h"
#include "platform/debug_text.h"
#include "platform/drawing.h"
#include "platform/file_handles.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_state.h"
#include "platform/render_device.h"
#include "platform/sdl/sdl_window.h"
#include "platform/sound_internal.h"
#include "platform/support.h"
#include "platform/text_debug_overlay.h"
#include "platform/text_internal.h"

namespace {

struct WindowState {
  int width = 640, height = 480, color_bits = 32;
  int window_mode = 1;
  int pixel_exact = 0;
  std::wstring title;
  bool running = false;
  bool started_ok = false;
  std::string startup_failure;
  bool quit = false;
  int run_when_inactive = 0;
};

WindowState& W() {
  static WindowState state;
  return state;
}

void Log(const std::string& entry) {
  if (KitIsHeadless()) headless::LogCall(entry);
}

}  // namespace

int SetScreenMode(int width, int height, int color_bits, int refresh_rate) {
  Log("SetScreenMode " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(color_bits) +
      " " + std::to_string(refresh_rate));
  if (width <= 0 || height <= 0) return -1;
  W().width = width;
  W().height = height;
  W().color_bits = color_bits;
  return 0;
}

int SetWindowIconResource(int resource_id) {
  Log("SetWindowIconResource " + std::to_string(resource_id));
  return 0;  // the icon is drawn by the SDL backend when the window opens
}

int SetWindowTitle(const std::wstring& title) {
  Log("SetWindowTitle");
  W().title = title;
  if (KitIsHeadless()) {
    headless::internal::SetWindowTitle(title);
  } else if (W().running) {
    SdlSetTitle(title);
  }
  return 0;
}

int SetFullscreenScalingMode(int mode) {
  Log("SetFullscreenScalingMode " + std::to_string(mode));
  W().pixel_exact = mode == 1 ? 1 : 0;
  return 0;
}

int ChangeWindowMode(int mode) {
  Log("ChangeWindowMode " + std::to_string(mode));
  W().window_mode = mode == 0 ? 0 : 1;
  return 0;
}

int StartupKit() {
  Log("StartupKit");
  WindowState& w = W();
  if (w.running) return -1;
  w.running = true;
  w.quit = false;
  w.started_ok = true;
  w.startup_failure.clear();
  if (!KitIsHeadless()) {
    SdlWindowSettings settings;
    settings.width = w.width;
    settings.height = w.height;
    settings.fullscreen = w.window_mode == 0;
    settings.title = w.title;
    w.started_ok = SdlOpenWindow(settings, w.startup_failure);
  }
  if (w.started_ok && !RenderDeviceStartup()) {
    w.started_ok = false;
    w.startup_failure = "the OpenGL 3.3 drawing could not be set up";
  }
  if (w.started_ok && w.color_bits == 16) SetSamplingMode(kSampleNearest);
  StartupSound();
  ArchiveDirInit();
  return w.started_ok ? 0 : -1;
}

int ShutdownKit() {
  Log("ShutdownKit");
  WindowState& w = W();
  if (!w.running) return -1;
  StopAsyncLoads();
  ShutdownSound();
  ShutdownText();
  CloseAllFileHandles();
  if (w.started_ok) RenderDeviceShutdown();
  ArchiveDirTerminate();
  if (!KitIsHeadless()) SdlCloseWindow();
  ClearDebugText();
  w.running = false;
  w.started_ok = false;
  return 0;
}

bool KitIsRunning() { return W().running; }

const std::string& KitStartupFailure() { return W().startup_failure; }

int SelectDrawTarget(int target) {
  Log("SelectDrawTarget " + std::to_string(target));
  return target == kBackBuffer ? 0 : -1;
}

int ClearDrawTarget() {
  Log("ClearDrawTarget");
  if (!W().started_ok) return -1;
  if (KitIsHeadless() && !headless::internal::ClearSucceeds()) return -1;
  return RenderClearTarget();
}

namespace {

// The debug text is shown over the frame but must not stay in the draw target, which keeps its
// pixels for trails and for the game's captures: the frame under it is saved and put back.
int PresentWithDebugOverlay(const std::vector<std::wstring>& lines, bool pixel_exact) {
  static int saved = -1;
  int w = 0, h = 0;
  if (GetImageSize(saved, &w, &h) != 0) saved = MakeDrawableImage(kScreenWidth, kScreenHeight, 0);
  const bool kept = CaptureDrawTarget(0, 0, kScreenWidth, kScreenHeight, saved) == 0;
  DrawDebugOverlay(lines);
  const int result = SdlPresent(pixel_exact);
  if (kept) {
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

}  // namespace

int PresentFrame() {
  Log("PresentFrame");
  WindowState& w = W();
  if (!w.started_ok) return -1;
  if (KitIsHeadless()) return headless::internal::PresentSucceeds() ? 0 : -1;
  const std::vector<std::wstring> lines = ActiveDebugLines();
  if (!lines.empty()) return PresentWithDebugOverlay(lines, w.pixel_exact == 1);
  return SdlPresent(w.pixel_exact == 1);
}

int PumpWindowMessages() {
  Log("PumpWindowMessages");
  WindowState& w = W();
  PollAsyncLoads();
  if (KitIsHeadless()) {
    if (!headless::internal::PumpPass()) w.quit = true;
  } else if (w.running && w.started_ok && !w.quit) {
    if (!SdlPumpEvents(w.run_when_inactive != 0)) w.quit = true;
  }
  return w.quit || !w.started_ok ? -1 : 0;
}

int SetRunWhenInactive(int flag) {
  Log("SetRunWhenInactive " + std::to_string(flag));
  W().run_when_inactive = flag ? 1 : 0;
  if (KitIsHeadless()) headless::internal::SetRunWhenInactive(W().run_when_inactive);
  return 0;
}

int EnableLogFile(int flag) {
  Log("EnableLogFile " + std::to_string(flag));
  // The kit's log goes to stderr, not to a file, and only while it is switched on.
  SetLogTextEnabled(flag);
  return 0;
}

int AskYesNoCancel(const std::wstring& caption, const std::wstring& question) {
  Log("AskYesNoCancel");
  if (KitIsHeadless()) return headless::internal::QuestionAnswer();
  return SdlQuestionBox(caption, question);
}
