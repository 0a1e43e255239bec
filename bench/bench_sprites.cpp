// Sprite benchmark: 10,000 rotated, tinted 16x16 to 64x64 sprites a frame, half alpha-blended and
// half additive, the blend changing from one sprite to the next as a busy bullet screen draws them. Prints the game thread's CPU time per frame for
// issuing the draws and for sending the batches to OpenGL, the whole frame's time including the
// present, and the draw calls per frame.
// Runs on the OpenGL device (SDL's offscreen driver where there is no display) and on the headless one;
// "bench_sprites headless" runs only the latter.
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench_kit.h"
#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_target.h"
#include "platform/window.h"

namespace {

constexpr int kSprites = 10000;
constexpr int kFrames = 120;

// One sheet of 64x64, 48x48, 32x32 and 16x16 sprites, each a soft disc.
bool WriteSheet(const std::string& path) {
  const int w = 160, h = 64;
  std::vector<uint8_t> rgba(size_t(w) * h * 4, 0);
  const int xs[4] = {0, 64, 112, 144}, sizes[4] = {64, 48, 32, 16};
  for (int s = 0; s < 4; ++s)
    for (int y = 0; y < sizes[s]; ++y)
      for (int x = 0; x < sizes[s]; ++x) {
        const float r = sizes[s] / 2.0f, dx = x + 0.5f - r, dy = y + 0.5f - r;
        const float d = 1.0f - (dx * dx + dy * dy) / (r * r);
        uint8_t* p = &rgba[(size_t(y) * w + xs[s] + x) * 4];
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<uint8_t>(d > 0 ? d * 255 : 0);
      }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, f);
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, &rgba[size_t(y) * w * 4]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(f);
  return true;
}

struct Sprite {
  float x, y, vx, vy;
  double angle, spin, scale;
  int kind, r, g, b, param;
};

void RunOn(KitBackend backend, const char* name, const std::string& sheet_path) {
  if (!StartBenchKit(backend, name)) return;
  const int sheet = LoadImageHandle(sheet_path);
  const int xs[4] = {0, 64, 112, 144}, sizes[4] = {64, 48, 32, 16};
  int cells[4];
  for (int i = 0; i < 4; ++i) cells[i] = MakeSubImageHandle(xs[i], 0, sizes[i], sizes[i], sheet);

  uint32_t seed = 12345;  // the benchmark's own numbers, so the game's generator is untouched
  auto next = [&seed](int n) {
    seed = seed * 1664525u + 1013904223u;
    return int((seed >> 8) % uint32_t(n));
  };
  std::vector<Sprite> sprites(kSprites);
  for (Sprite& s : sprites)
    s = {float(next(640)), float(next(480)), (next(200) - 100) / 50.0f, (next(200) - 100) / 50.0f,
         next(628) / 100.0, (next(20) - 10) / 200.0, 0.5 + next(100) / 100.0, next(4), 128 + next(128),
         128 + next(128), 128 + next(128), 128 + next(128)};

  double issue_ms = 0, flush_ms = 0, frame_ms = 0, best_issue_ms = 1e9;
  long draw_calls = 0;
  for (int frame = 0; frame < kFrames; ++frame) {
    const auto wall_start = std::chrono::steady_clock::now();
    ClearDrawTarget();
    if (backend == KitBackend::Sdl) ResetGlDrawCallCount();
    const double cpu_start = ThreadCpuMs();
    for (int i = 0; i < kSprites; ++i) {
      Sprite& s = sprites[i];
      s.x += s.vx;
      s.y += s.vy;
      if (s.x < -32 || s.x > 672) s.vx = -s.vx;
      if (s.y < -32 || s.y > 512) s.vy = -s.vy;
      s.angle += s.spin;
      // Alpha and additive by turns, one sprite to the next, as bullets choose their blend in slot order.
      SetBlendState(i % 2 ? kBlendAdd : kBlendAlpha, s.param);
      SetDrawTint(s.r, s.g, s.b);
      DrawImageRotatedF(s.x, s.y, s.scale, s.angle, cells[s.kind], 1);
    }
    const double cpu_issued = ThreadCpuMs();
    FlushDrawBatch();
    issue_ms += cpu_issued - cpu_start;
    best_issue_ms = std::min(best_issue_ms, cpu_issued - cpu_start);
    flush_ms += ThreadCpuMs() - cpu_issued;
    if (backend == KitBackend::Sdl) draw_calls += GlDrawCallCount();
    SetDrawTint(255, 255, 255);
    SetBlendState(kBlendNone, 0);
    PresentFrame();
    PumpWindowMessages();
    frame_ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_start).count();
  }
  std::printf("%s: %d sprites/frame over %d frames\n", name, kSprites, kFrames);
  std::printf("  CPU time issuing the draws: %.3f ms/frame (%.1f ns/sprite, batches sent on the way included)\n",
              issue_ms / kFrames, issue_ms / kFrames / kSprites * 1e6);
  // The best frame is the figure least disturbed by other work on a shared machine.
  std::printf("  the same in the best frame: %.1f ns/sprite\n", best_issue_ms / kSprites * 1e6);
  std::printf("  CPU time sending the last batch: %.3f ms/frame (on llvmpipe this includes vertex work)\n",
              flush_ms / kFrames);
  std::printf("  whole frame incl. present:  %.3f ms/frame\n", frame_ms / kFrames);
  if (backend == KitBackend::Sdl) std::printf("  draw calls: %.1f per frame\n", double(draw_calls) / kFrames);
  ShutdownKit();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  char dir[] = "/tmp/bench_sprites_XXXXXX";
  if (!mkdtemp(dir)) return 1;
  const std::string sheet = std::string(dir) + "/sheet.png";
  if (!WriteSheet(sheet)) return 1;
  if (argc < 2 || std::string(argv[1]) != "headless") RunOn(KitBackend::Sdl, "OpenGL", sheet);
  RunOn(KitBackend::Headless, "headless", sheet);
  std::remove(sheet.c_str());
  rmdir(dir);
  return 0;
}
