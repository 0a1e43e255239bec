// Stand-ins for the drawing, text and sound areas until they land: the window clears to black.
#include <epoxy/gl.h>

#include "platform/backend.h"
#include "platform/render_device.h"
#include "platform/sound_internal.h"
#include "platform/text_debug_overlay.h"
#include "platform/text_internal.h"

namespace {
DrawState g_state;
}

bool RenderDeviceStartup() { return true; }
void RenderDeviceShutdown() {}
int RenderClearTarget() {
  if (!KitIsHeadless()) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  return 0;
}
int RenderPresentTarget(int, int, bool) { return 0; }
const DrawState& CurrentDrawState() { return g_state; }
int SetSamplingMode(int mode) {
  g_state.sampling = mode;
  return 0;
}
int ReleaseImageHandle(int, int) { return -1; }
bool ReleaseSoundHandle(int) { return false; }
void StartupSound() {}
void ShutdownSound() {}
bool ReleaseFontHandle(int) { return false; }
void ShutdownText() {}
void DrawDebugOverlay(const std::vector<std::wstring>&) {}
