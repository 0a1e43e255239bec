// Heavy background frames on the OpenGL device (SDL's offscreen driver; Mesa's llvmpipe where there
// is no GPU) and on the headless one, each with 5,000 bullets through the enemy bullet pool, clear
// and present, for 300 frames:
// - a frame made of kit calls: 300 draws of a textured tile model in 15-row sets with row fades and
//   fog, eight field-sized 2D layers in alpha and additive blending;
// - the real scripts on the sample data (made with build/make_sample_data into a temporary folder,
//   or read from the folder given as the first argument), the stage clock held at one frame of a
//   heavy scene as a boss fight holds it, with Back_3d::Calc and the effect pool's update.
// Prints per backend and row the mean and worst frame, the game thread's CPU time for the
// background part, the background's draw calls and model triangles per frame, and the core count.
// Exits non-zero when an OpenGL row's background draws no model triangle.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "backgrounds/back_3d.h"
#include "bench_kit.h"
#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_test_files.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_target.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "stage/e_bullet.h"
#include "stage/effect_main.h"

namespace {

constexpr int kBullets = 5000;
constexpr int kFrames = 300;
constexpr int kModelDraws = 300;

// What one row measured over its frames: draw calls and model triangles are the background part's.
struct Figures {
  double whole_ms = 0, worst_ms = 0, cpu_ms = 0;
  long draw_calls = 0;
  int64_t triangles = 0;
};

// A row on OpenGL whose background sent no model triangle (or no draw) measured an empty frame:
// its figure would mean nothing, so the benchmark fails.
bool g_failed = false;
void Check_drawn(const char* what, const Figures& f) {
  if (f.draw_calls > 0 && f.triangles > 0) return;
  std::printf("  !!! %s: the background drew %s: this row measures nothing\n", what,
              f.draw_calls == 0 ? "nothing" : "no model triangle");
  g_failed = true;
}

// Every background load (pictures, models) finished, as the game's loading screen waits for them.
void Finish_loads() {
  while (PendingAsyncLoads() > 0) {
    PumpWindowMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// kFrames frames of: clear, the background part (timed on the game thread's CPU clock), the bullets
// turning, moving and drawing, present.
template <typename Background>
Figures Time_frames(E_Bullet& pool, Background background) {
  Figures out;
  const int64_t triangles_before = GlModelTriangleCount();
  for (int f = 0; f < kFrames; ++f) {
    const auto start = std::chrono::steady_clock::now();
    ResetGlDrawCallCount();
    ClearDrawTarget();
    const double cpu_start = ThreadCpuMs();
    background(f);
    out.cpu_ms += ThreadCpuMs() - cpu_start;
    FlushDrawBatch();  // the background's draws counted apart from the bullets'
    out.draw_calls += GlDrawCallCount();
    for (int i = 0; i < kBullets; ++i) pool.Bullet(i).angle += 0.002;
    pool.Move_all();
    pool.Draw_all();
    PresentFrame();
    PumpWindowMessages();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    out.whole_ms += ms;
    if (f > 0) out.worst_ms = std::max(out.worst_ms, ms);
  }
  out.triangles = GlModelTriangleCount() - triangles_before;
  return out;
}

void Run(KitBackend backend, const char* name, const std::string& model_path) {
  if (!StartBenchKit(backend, name)) return;
  const int tile = LoadModelHandle(model_path);
  Finish_loads();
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
  const Figures figures = Time_frames(pool, [&](int f) {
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
  });
  std::printf("%s: %d model draws, 8 field layers, %d bullets, %d frames, %u cores\n", name, kModelDraws, kBullets,
              kFrames, std::thread::hardware_concurrency());
  std::printf("  whole frame (clear to present): %.2f ms mean, %.2f ms worst\n", figures.whole_ms / kFrames,
              figures.worst_ms);
  std::printf("  background part, game-thread CPU: %.3f ms/frame; draw calls %.1f; model triangles %.1f per frame\n",
              figures.cpu_ms / kFrames, double(figures.draw_calls) / kFrames, double(figures.triangles) / kFrames);
  if (backend == KitBackend::Sdl) Check_drawn(name, figures);
  ReleaseModelHandle(tile);
  ShutdownKit();
}

// One heavy scene of a real script: the background, the character and the stage frame held.
struct Scene_row {
  const char* what;
  int background, character, stage_frame;
};
constexpr Scene_row kScenes[] = {
    {"stage 1 at 1500 (strips and swirls)", 1, 0, 1500},
    {"stage 4 at 3000 (layers, 60 tiles, fog)", 4, 0, 3000},
    {"stage 5 at 2150 (90 lattices, large additive pictures, smoke)", 5, 0, 2150},
    {"extra stage, character 0, at 1000 (T1-T5)", 7, 0, 1000},
    {"extra stage, character 0, at 6000 (T6-T9, smoke showers)", 7, 0, 6000},
    {"extra stage, character 0, at 8200 (final scene)", 7, 0, 8200},
};

void Run_scripts(KitBackend backend, const char* name) {
  if (!StartBenchKit(backend, name)) return;
  Effect_main& effects = Effect_main::Get_instance();
  effects.Load();
  PutOnePictureBehindEveryBullet();
  std::printf("%s: real scripts on the sample data, %d bullets, %d frames, %u cores\n", name, kBullets, kFrames,
              std::thread::hardware_concurrency());
  for (const Scene_row& row : kScenes) {
    SeedRandom(4357);
    effects.Reset();
    auto back = std::make_unique<Back_3d>(row.background, row.character, 32.0f, 16.0f, 384.0f, 448.0f);
    Finish_loads();
    Play_rect area;
    E_Bullet pool(&area, kBullets);
    FillBulletRing(pool, kBullets);
    const Figures figures = Time_frames(pool, [&](int) {
      back->Calc();
      back->stage_frame = row.stage_frame;
      effects.Update();
      SetClipRect(32, 16, 416, 464);
      back->Draw();
      SetClipRect(0, 0, 640, 480);
    });
    std::printf("  %s: %.2f ms mean, %.2f ms worst; background part %.3f ms CPU; %.1f draw calls, %.1f model triangles\n",
                row.what, figures.whole_ms / kFrames, figures.worst_ms, figures.cpu_ms / kFrames,
                double(figures.draw_calls) / kFrames, double(figures.triangles) / kFrames);
    if (backend == KitBackend::Sdl) Check_drawn(row.what, figures);
  }
  ShutdownKit();
}

}  // namespace

int main(int argc, char** argv) {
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
  TempDir made;
  const std::string data = argc > 1 ? argv[1] : Make_sample_data(made);
  if (data.empty() || chdir(data.c_str()) != 0) {
    std::printf("no sample data (run make_sample_data or pass its folder): the script rows are skipped\n");
    return 1;
  }
  Run_scripts(KitBackend::Sdl, "background scripts (OpenGL, 640x480)");
  Run_scripts(KitBackend::Headless, "background scripts (headless)");
  return g_failed ? 1 : 0;
}
