// 5,000 bullets through one frame of movement, hit tests against the player and drawing, on the
// headless backend. Prints the time per frame.
#include <chrono>
#include <cmath>
#include <cstdio>

#include "bench_kit.h"
#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "stage/e_bullet.h"
#include "stage/hit_circle.h"
#include "stage/rect_bullet.h"

int main() {
  if (!StartBenchKit(KitBackend::Headless, "bench_bullets")) return 1;
  PutOnePictureBehindEveryBullet();
  SeedRandom(4357);

  Play_rect area;
  E_Bullet pool(&area, 5000);
  const int kBullets = 5000;
  // A ring pattern that keeps every bullet on the field: each one circles the centre.
  for (int i = 0; i < kBullets; ++i) {
    const int b = pool.Set(192.0f, 224.0f, Bullet_kind{i % 44}, i % 8, 0);
    Bullet_obj& bullet = pool.Bullet(b);
    bullet.angle = i * 0.0012566370614356;
    bullet.speed = 1.0f + (i % 5) * 0.2f;
    bullet.blend = static_cast<float>(i % 4);  // none, additive, alpha and flicker in equal shares
    bullet.min_age = 1 << 30;                  // stay for the whole run
  }
  Hit_circle player{{192.0f, 400.0f}, 2.0f};

  const int kFrames = 300;
  int hits = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    for (int i = 0; i < kBullets; ++i) pool.Bullet(i).angle += 0.01;
    pool.Move_all();
    for (int i = 0; i <= pool.high_water; ++i)
      if (pool.Bullet(i).state == 1 && Hit_circles(pool.Out_bullet_Hit(i), player)) ++hits;
    pool.Draw_all();
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("bench_bullets: %d bullets, %d frames: %.3f ms per frame (move, hit test, draw; %d hits)\n", kBullets,
              kFrames, ms / kFrames, hits);
  ShutdownKit();
  return 0;
}
