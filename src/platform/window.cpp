/*
 * Keeps one WindowState shared by every call and logs each public call to the platform backend.
 * The mode, title and scaling set before StartupKit are read when it opens the window. StartupKit
 * and ShutdownKit must pair up, since both check and flip running. Clearing, presenting and the
 * pump refuse to work unless both the window and the OpenGL device came up.
 */
#include "platform/window.h"

#include <string>

#include "platform/async_loads.h"
#include "platform/debug_text.h"
#include "platform/drawing.h"
#include "platform/drawing_images.h"
#include "platform/file_handles.h"
#include "platform/files.h"
#include "platform/kit_log.h"
#include "platform/platform_backend.h"
#include "platform/render_backend.h"
#include "platform/render_device.h"
#include "platform/sound_internal.h"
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

void Log(const std::string& entry) { Platform().LogCall(entry); }

}  // namespace

int SetScreenMode(int width, int height, int color_bits, int refresh_rate) {
  Log("SetScreenMode " + std::to_string(width) + " " + std::to_string(height) + " " + std::to_string(color_bits) +
      " " + std::to_string(refresh_rate));
  // The call is logged before the check, so rejected sizes still appear. color_bits is stored
  // unchecked, refresh_rate is only logged, and the size is used at the next StartupKit.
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
  // The title is also stored because StartupKit passes the stored title into the window settings.
  W().title = title;
  Platform().SetWindowTitle(title, W().running);
  return 0;
}

int SetFullscreenScalingMode(int mode) {
  Log("SetFullscreenScalingMode " + std::to_string(mode));
  // Any value other than 1 means smooth scaling.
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
  // running is set even when opening fails, so a failed start still needs ShutdownKit before
  // StartupKit can run again.
  w.running = true;
  w.quit = false;
  w.startup_failure.clear();
  WindowSettings settings;
  settings.width = w.width;
  settings.height = w.height;
  settings.fullscreen = w.window_mode == 0;
  settings.title = w.title;
  w.started_ok = Platform().OpenWindow(settings, w.startup_failure);
  // The render device is started only if the window opened. If the device fails, the whole start
  // fails with its own message.
  if (w.started_ok && !RenderDeviceStartup()) {
    w.started_ok = false;
    w.startup_failure = "the OpenGL 3.3 drawing could not be set up";
  }
  // A 16-bit mode switches sampling to nearest.
  if (w.started_ok && w.color_bits == 16) SetSamplingMode(kSampleNearest);
  // Sound and the file layer start even after a failed window.
  StartupSound();
  StartFileLayer();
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
  // Only a device that started is shut down, and this happens before the window closes.
  if (w.started_ok) RenderDeviceShutdown();
  StopFileLayer();
  Platform().CloseWindow();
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

// A clear changes every pixel, so it is a recorded draw as well (a pass drawn over the last one's
// pixels, a trail, differs from one drawn on black); recorded only when the target was cleared.
int ClearDrawTarget() {
  Log("ClearDrawTarget");
  if (!W().started_ok) return -1;
  if (!Platform().ClearAllowed()) return -1;
  const int result = RenderClearTarget();
  if (result == 0) RecordDrawOp("ClearDrawTarget", {});
  return result;
}


int PresentFrame() {
  Log("PresentFrame");
  WindowState& w = W();
  if (!w.started_ok) return -1;
  // Presenting counts as a read of the target.
  NoteTargetRead("PresentFrame");
  return Platform().Present(w.pixel_exact == 1);
}

int PumpWindowMessages() {
  Log("PumpWindowMessages");
  WindowState& w = W();
  PollAsyncLoads();
  // Background loads that have finished are collected on every pump. Once the backend reports the
  // window closed, quit stays set until the next StartupKit.
  if (!Platform().Pump(w.run_when_inactive != 0, w.running && w.started_ok && !w.quit)) w.quit = true;
  return w.quit || !w.started_ok ? -1 : 0;
}

int SetRunWhenInactive(int flag) {
  Log("SetRunWhenInactive " + std::to_string(flag));
  // The flag is normalised to 0 or 1 before it is stored and passed to the backend.
  W().run_when_inactive = flag ? 1 : 0;
  Platform().SetRunWhenInactive(W().run_when_inactive);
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
  return Platform().AskYesNoCancel(caption, question);
}
