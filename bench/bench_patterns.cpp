// The densest enemy shot patterns at the highest difficulty: one enemy firing for 600 frames, its
// bullets run through their behaviours, moved and drawn, the muzzle flashes updated, on the
// headless backend. Prints the most bullets alive at once and the time per frame.
#include <chrono>
#include <cstdio>
#include <memory>

#include "enemies/enemy_main.h"
#include "bench_kit.h"
#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/headless/headless.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "stage/effect_main.h"

namespace {

struct Case {
  int pattern, difficulty;
  const char* what;
};

void Run(const Case& c) {
  Play_rect area;
  Enemy_main m(&area, 99, c.difficulty, 0);  // no move file: the enemy is made here
  auto e = std::make_unique<Enemy_record>();
  e->pos = {192.0f, 120.0f};
  e->state = Enemy_state::Active;
  e->move_id = 99;
  e->shot_id = c.pattern;
  e->bullet_kind = 3;
  e->bullet_color = 2;
  m.enemy.push_back(std::move(e));
  Vec2 player{192.0f, 400.0f};
  m.player_pos = &player;
  Effect_main& effects = Effect_main::Get_instance();
  effects.Reset();
  const int kFrames = 600;
  int most = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int f = 0; f < kFrames; ++f) {
    player.x = 192.0f + static_cast<float>((f % 200) - 100);  // the aim moves
    m.Update();
    m.Update_bullets();
    effects.Update();
    m.bullet.Draw_all();
    m.rect_pool.Draw();
    int live = 0;
    for (int i = 0; i <= m.bullet.high_water; ++i) live += m.bullet.slots[static_cast<size_t>(i)]->bullet.state > 0;
    if (live > most) most = live;
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("bench_patterns: E_fire_%02d at d %d (%s): at most %d bullets alive, %.3f ms per frame\n", c.pattern,
              c.difficulty, c.what, most, ms / kFrames);
}

}  // namespace

int main() {
  if (!StartBenchKit(KitBackend::Headless, "bench_patterns")) return 1;
  PutOnePictureBehindEveryBullet();
  SeedRandom(4357);
  const Case cases[] = {
      {10, 6, "400 bullets every 100 frames"},    {12, 6, "440-bullet layered ring"},
      {23, 6, "200 bullets every 60 frames"},     {48, 6, "24 bullets every 5 frames"},
      {53, 4, "48 parked every 3 frames, lasers"}, {53, 6, "rails every 11 frames, lasers"},
      {52, 6, "100-bullet arc"},                   {57, 6, "parked emitters, re-aim at 100"},
  };
  for (const Case& c : cases) Run(c);
  ShutdownKit();
  return 0;
}
