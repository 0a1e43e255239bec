// A heavy background frame made of kit calls, on the OpenGL device (SDL's offscreen driver; Mesa's
// llvmpipe where there is no GPU) and on the headless one: 300 draws of a textured tile model in
// 15-row sets with row fades and fog (as the extra stage's tunnels draw them), eight field-sized 2D
// layers in alpha and additive blending (as stage 4's main section draws them), then 5,000 bullets
// through the enemy bullet pool, clear and present, for 300 frames. Prints per backend the mean and
// worst frame, the game thread's CPU time for the background part, draw calls and model triangles
// per frame, and the core count.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench_kit.h"
#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_test_files.h"
#include "platform/sdl/gl_target.h"
#include "platform/time_random.h"
#include "shell/load_main.h"
#include "stage/e_bullet.h"

namespace {

constexpr int kBullets = 5000;
constexpr int kFrames = 300;
constexpr int kModelDraws = 300;

void Run(KitBackend backend, const char* name, const std::string& model_path) {
  if (!StartBenchKit(backend, name)) return;
  const int tile = LoadModelHandle(model_path);
  SetModelScale(tile, {4, 4, 4});
  // A field-sized layer picture and the bullets' cells.
  DrawRectangle(0, 0, 384, 448, MakeColorValue(60, 80, 160), 1);
  DrawCircleShape(192, 224, 150, MakeColorValue(200, 220, 255), 1);
  const int layer = MakeDrawableImage(384, 448, 1);
  CaptureDrawTarget(0, 0, 384, 448, layer);
  const int cell = MakeSubImageHandle(0, 0, 16, 16, layer);
  Load_Main& table = Load_Main::Get_instance();
  for (int k = 0; k < kBullet_kinds; ++k)
    for (int c = 0; c < kBullet_colours; ++c) table.graph[k][c] = cell;
  SeedRandom(4357);
  Play_rect area;
  E_Bullet pool(&area, kBullets);
  FillBulletRing(pool, kBullets);
  const int64_t triangles_before = GlModelTriangleCount();
  double whole_ms = 0, worst_ms = 0, cpu_ms = 0;
  long draw_calls = 0;
  for (int f = 0; f < kFrames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    ResetGlDrawCallCount();
    ClearDrawTarget();
    const double cpu_start = ThreadCpuMs();
    SetClipRect(32, 16, 416, 464);
    SetSamplingMode(kSampleAnisotropic);
    SetCameraCentre(224, 240);
    PlaceCamera({0, 300, float(-f * 2)}, 0.1f, 0, 0);
    EnableFog(1);
    SetFogRgb(0, 0, 0);
    SetFogRange(500, 6000);
    // Tunnel rows: 20 sets of 15, the five farthest of each fading in.
    for (int set = 0; set < kModelDraws / 15; ++set)
      for (int k = 0; k < 15; ++k) {
        SetModelOpacity(tile, k < 5 ? 0.2f * float(k) + 0.1f : 1.0f);
        SetModelPosition(tile, {float((set % 4) * 1024 - 1536), float(set / 4 * 200), float(7000 - 512 * k - f % 512)});
        DrawModelHandle(tile);
      }
    EnableFog(0);
    for (int l = 0; l < 8; ++l) {
      SetBlendState(l % 2 ? kBlendAdd : kBlendAlpha, 100);
      DrawImageRotatedF(224, 240 + float((f + l * 64) % 448 - 224), l % 3 ? 1.0 : -1.0, 0, layer, 1);
    }
    SetBlendState(kBlendNone, 0);
    SetClipRect(0, 0, 640, 480);
    cpu_ms += ThreadCpuMs() - cpu_start;
    for (int i = 0; i < kBullets; ++i) pool.Bullet(i).angle += 0.002;
    pool.Move_all();
    pool.Draw_all();
    draw_calls += GlDrawCallCount();
    PresentFrame();
    PumpWindowMessages();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    whole_ms += ms;
    if (f > 0) worst_ms = std::max(worst_ms, ms);
  }
  std::printf("%s: %d model draws, 8 field layers, %d bullets, %d frames, %u cores\n", name, kModelDraws, kBullets,
              kFrames, std::thread::hardware_concurrency());
  std::printf("  whole frame (clear to present): %.2f ms mean, %.2f ms worst\n", whole_ms / kFrames, worst_ms);
  std::printf("  background part, game-thread CPU: %.3f ms/frame; draw calls %.1f; model triangles %.1f per frame\n",
              cpu_ms / kFrames, double(draw_calls) / kFrames,
              double(GlModelTriangleCount() - triangles_before) / kFrames);
  ReleaseModelHandle(tile);
  ShutdownKit();
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  TempDir dir;
  dir.Write("tile.png", EncodePng(64, 64, PixelsOf(64, 64, [](int x, int y) {
                                    return (x / 8 + y / 8) % 2 ? 0xFF4060C0u : (x % 16 < 2 ? 0u : 0xFFC0D0FFu);
                                  })));
  model_writer::Object o;
  model_writer::AddPlateXZ(o, 256, 256);
  const std::string text = model_writer::Write(model_writer::Single("tile.png", o));
  const std::string path = dir.Write("tile.mqo", std::vector<uint8_t>(text.begin(), text.end()));
  Run(KitBackend::Sdl, "background frame (OpenGL, 640x480)", path);
  Run(KitBackend::Headless, "background frame (headless)", path);
  return 0;
}
