// A heavy boss frame on the OpenGL device at 640x480 (Mesa's llvmpipe where there is no GPU): the play
// field's background, 5,000 enemy bullets of 16x16 and 32x32 cells drawn by the game's own bullet pool
// (their blends mixed one by one: none, additive, alpha and flicker), 20 large additive effects, the
// board's frame picture and its text. Prints the whole frame's time (clear to present) and the frames
// per second it allows, so the game's heaviest frames can be held to 60 fps.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "bench_kit.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_target.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "stage/e_bullet.h"

namespace {

constexpr int kBullets = 5000;
constexpr int kEffects = 20;
constexpr int kFrames = 120;

// A picture drawn into the target and captured: soft discs of 16, 32 and 64 pixels side by side,
// then the board's frame (opaque, with the play field's window left transparent).
void MakePictures(int& sheet, int& frame, int& field) {
  ClearDrawTarget();
  SetBlendState(kBlendNone, 0);
  const int sizes[3] = {16, 32, 64}, xs[3] = {0, 16, 48};
  for (int s = 0; s < 3; ++s)
    for (int ring = sizes[s] / 2; ring > 0; --ring) {
      const int level = 255 - ring * 255 / (sizes[s] / 2);
      DrawCircleShape(xs[s] + sizes[s] / 2, sizes[s] / 2, ring, MakeColorValue(level, level, 255), 1);
    }
  sheet = MakeDrawableImage(112, 64, 1);
  CaptureDrawTarget(0, 0, 112, 64, sheet);
  ClearDrawTarget();
  DrawRectangle(0, 0, 640, 480, MakeColorValue(40, 30, 60), 1);
  field = MakeDrawableImage(384, 448, 0);
  CaptureDrawTarget(0, 0, 384, 448, field);
  frame = MakeDrawableImage(640, 480, 1);
  ClearDrawTarget();
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!StartBenchKit(KitBackend::Sdl, "heavy frame")) return 0;
  int sheet = 0, frame = 0, field = 0;
  MakePictures(sheet, frame, field);
  const int cell16 = MakeSubImageHandle(0, 0, 16, 16, sheet);
  const int cell32 = MakeSubImageHandle(16, 0, 32, 32, sheet);
  const int effect = MakeSubImageHandle(48, 0, 64, 64, sheet);
  Load_Main& table = Load_Main::Get_instance();
  for (int k = 0; k < kBullet_kinds; ++k)
    for (int c = 0; c < kBullet_colours; ++c) table.graph[k][c] = k % 3 == 0 ? cell32 : cell16;
  const int board_font = CreateFontToHandle(L"ＭＳ ゴシック", 16, 6, kFontAntialiasEdge);
  SeedRandom(4357);

  Play_rect area;
  E_Bullet pool(&area, kBullets);
  FillBulletRing(pool, kBullets);

  double whole_ms = 0, worst_ms = 0, cpu_ms = 0;
  long draw_calls = 0;
  for (int f = 0; f < kFrames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu_start = ThreadCpuMs();
    ResetGlDrawCallCount();
    ClearDrawTarget();
    SetBlendState(kBlendNone, 0);
    DrawImageAt(32, 16, field, 0);
    for (int i = 0; i < kBullets; ++i) pool.Bullet(i).angle += 0.002;
    pool.Move_all();
    pool.Draw_all();
    SetBlendState(kBlendAdd, 200);
    for (int e = 0; e < kEffects; ++e)
      DrawImageRotatedF(60.0f + e * 16.0f, 100.0f + (e % 5) * 60.0f, 1.5 + (e % 4) * 0.5, f * 0.05 + e, effect, 1);
    SetBlendState(kBlendNone, 0);
    DrawImageAt(0, 0, frame, 1);
    const wchar_t* labels[] = {L"HiScore", L"Score", L"Player", L"Spell", L"Power", L"Graze", L"Point", L"Time"};
    for (int row = 0; row < 8; ++row)
      DrawFormattedTextWithFont(432, 48 + row * 24, MakeColorValue(255, 255, 255), board_font, L"%-8ls %09d",
                                labels[row], 1234567 * (row + 1) + f);
    DrawFormattedText(580, 460, MakeColorValue(255, 255, 255), L"%.1ffps", 60.0);
    draw_calls += GlDrawCallCount();
    cpu_ms += ThreadCpuMs() - cpu_start;
    PresentFrame();
    PumpWindowMessages();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    whole_ms += ms;
    if (f > 0) worst_ms = std::max(worst_ms, ms);
  }
  const double mean = whole_ms / kFrames;
  std::printf("heavy frame (OpenGL, 640x480): %d bullets, %d effects, the board's text, over %d frames\n", kBullets,
              kEffects, kFrames);
  std::printf("  whole frame (clear to present): %.2f ms on average, %.2f ms at worst: %.1f frames per second\n",
              mean, worst_ms, 1000.0 / mean);
  std::printf("  game-thread CPU before the present: %.2f ms/frame; draw calls: %.1f per frame\n", cpu_ms / kFrames,
              double(draw_calls) / kFrames);
  ReleaseKitHandle(board_font);
  ShutdownKit();
  return 0;
}
