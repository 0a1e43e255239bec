#pragma once
// What the benchmarks share: starting the kit on one backend, the game thread's CPU clock, the
// sample data, and a ring of bullets.
#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "archive/archive_dir.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/drawing.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "stage/e_bullet.h"
#include "support/temp_dir.h"

// Starts the kit on one backend for a benchmark run; false (with a line saying so) when it cannot.
inline bool StartBenchKit(KitBackend backend, const char* name) {
  // The sample data may be packed: read it as the game does, its archives first.
  InstallArchiveLayer();
  UseGameArchiveSettings();
  SelectKitBackend(backend);
  headless::Reset();
  headless::LogCalls(false);  // the runs are long; nothing reads the log
  SetScreenMode(640, 480, 32, 60);
  ChangeWindowMode(1);
  if (StartupKit() != 0) {
    std::printf("%s: the kit did not start (%s), skipped\n", name, KitStartupFailure().c_str());
    ShutdownKit();
    return false;
  }
  return true;
}

// One real 20x20 picture behind every bullet kind and colour, so each draw goes the kit's whole way.
inline void PutOnePictureBehindEveryBullet() {
  const int picture = MakeDrawableImage(20, 20, 1);
  Load_Main& table = Load_Main::Get_instance();
  for (int k = 0; k < kBullet_kinds; ++k)
    for (int c = 0; c < kBullet_colours; ++c) table.graph[k][c] = picture;
}

// The calling thread's CPU time in milliseconds.
inline double ThreadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// 5,000 bullets (or `count`) in a ring that keeps them on the field, their blends by turns none,
// additive, alpha and flicker, staying for the whole run.
template <typename Pool>
void FillBulletRing(Pool& pool, int count) {
  for (int i = 0; i < count; ++i) {
    const int b = pool.Set(192.0f, 224.0f, Bullet_kind{i % 44}, i % 8, 0);
    auto& bullet = pool.Bullet(b);
    bullet.angle = i * 0.0012566370614356;
    bullet.speed = 0.3f + (i % 7) * 0.1f;
    bullet.blend = static_cast<float>(i % 4);
    bullet.min_age = 1 << 30;
  }
}

// A fresh sample data folder in `made`, by the tool beside this program; empty when it fails.
inline std::string Make_sample_data(const TempDir& made) {
  const std::filesystem::path tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "make_sample_data";
  const std::string line = tool.string() + " " + made.path() + " > /dev/null";
  if (std::system(line.c_str()) != 0) return {};
  return made.path();
}
