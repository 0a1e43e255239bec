// Boss patterns at a difficulty: boss 1 placed attacking in a column of a stage's row, one attack
// frame (the pattern, then the pools' moves) and the boss's lasers and bullets drawn as the game
// draws them per frame, on the headless backend. Prints the most bullets alive at once and the
// update and draw time per frame.
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench_kit.h"
#include "bosses/boss_main.h"
#include "platform/time_random.h"
#include "stage/effect_main.h"

namespace {

struct Case {
  int stage, character, column, difficulty, frames;  // the character picks stage 3's boss
  const char* what;
  int start = 0;     // the attack clock of the first frame
  float hp = 1.0f;   // boss 1's hit points as a part of the phase's, for cards that change as they fall
};

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

void Run(const Case& c) {
  Play_rect area;
  Boss_main b(&area, c.stage, c.character, c.difficulty);
  Vec2 player{192.0f, 400.0f};
  b.player_pos = &player;
  b.boss.presence = Boss_presence::Present;
  b.boss.phase = c.column;
  b.boss.phase_state = Phase_state::Attack;
  b.boss.pos = Vec2{192.0f, 100.0f};
  b.boss.attack_frame = c.start;
  // The phase's hit points and time as its start sets them, then the hit points lowered.
  b.boss.hp_max = b.phase_hp[c.stage][c.column];
  b.boss.hp = static_cast<int>(static_cast<float>(b.boss.hp_max) * c.hp);
  b.boss.time_left = b.phase_time[c.stage][c.column];
  Effect_main& effects = Effect_main::Get_instance();
  effects.Reset();
  int most = 0, most_rects = 0;
  Clock::duration update{}, draw{};
  for (int f = 0; f < c.frames; ++f) {
    player.x = 192.0f + static_cast<float>((f % 200) - 100);  // the aim moves
    const auto t0 = Clock::now();
    b.Attack_run();
    effects.Update();
    const auto t1 = Clock::now();
    b.Draw_bullets();  // as the game draws them: stage 5's pool twice
    draw += Clock::now() - t1;
    update += t1 - t0;
    int live = 0;
    for (int i = 0; i <= b.bullet.high_water; ++i) live += b.bullet.Bullet(i).state > 0;
    if (live > most) most = live;
    int rects = 0;
    for (int i = 0; i <= b.rect_pool.high_water; ++i) rects += b.rect_pool.Get(i).state == 1;
    if (rects > most_rects) most_rects = rects;
  }
  const char* set = c.stage != 3 ? "" : c.character == 1 ? "b" : "a";
  char from[32] = "", hp[32] = "";
  if (c.start != 0) std::snprintf(from, sizeof from, " from t %d", c.start);
  if (c.hp != 1.0f) std::snprintf(hp, sizeof hp, " at %.0f%% hit points", 100.0 * c.hp);
  char lasers[48] = "";
  if (most_rects > 0) std::snprintf(lasers, sizeof lasers, " and %d rectangles", most_rects);
  std::printf("bench_boss: Attack_%d%s_%02d at d %d%s%s (%s): at most %d bullets%s alive, update %.3f ms, draw %.3f ms per frame\n",
              c.stage, set, c.column, c.difficulty, from, hp, c.what, most, lasers, Ms(update) / c.frames,
              Ms(draw) / c.frames);
}

// Each boss's densest patterns.
const Case kRows[] = {
    {0, 0, 1, 3, 300, "the filler"},
    // The stage-3 boss of character 1: the trail layers with over a thousand live bullets.
    {3, 1, 4, 3, 600, "four runners' dense trails"},
    {3, 1, 7, 3, 600, "wrapping ring with trails"},
    // The stage-1 boss, every pattern at d 3.
    {1, 0, 0, 3, 500, "parents shedding children, spirals"},
    {1, 0, 1, 3, 600, "sprays, fans"},
    {1, 0, 2, 3, 720, "streams, rings"},
    {1, 0, 3, 3, 650, "spinners shedding rings and sprays"},
    {1, 0, 4, 3, 300, "rings that stop and turn"},
    {1, 0, 5, 3, 500, "rain, bursts"},
    // The stage-2 boss: the swinging crosses with every bullet flickering, and the last phase.
    {2, 0, 6, 3, 600, "flicker bullets"},
    {2, 0, 7, 3, 600, "columns, rain, rings, fountains"},
    // The stage-3 boss met by characters 0 and 2.
    {3, 0, 8, 3, 600, "twin rings that dart, slow rings about S"},
    {3, 0, 9, 3, 600, "parents dropping trails that fly back"},
    // The stage-4 boss: the curtain (280 bullets in one frame) and the inner walks of sweepers and
    // crossers over every live bullet.
    {4, 0, 6, 3, 400, "the curtain"},
    {4, 0, 2, 3, 800, "sweepers' inner walks"},
    {4, 0, 3, 3, 450, "sweepers' inner walks"},
    {4, 0, 7, 3, 1100, "crossers' inner walks"},
    // The stage-5 boss: streams every frame and five rings of 20 that brake and rebound.
    {5, 0, 5, 3, 500, "streams, braking rings that rebound"},
    // The stage-6 boss: gravity fields tested against every live bullet, and the well's burst and pull.
    {6, 0, 6, 3, 600, "rings braked by a swinging field"},
    {6, 0, 8, 3, 600, "curling spiral bursts"},
    {6, 0, 9, 3, 550, "the well: burst, pull, fling"},
    {6, 0, 10, 3, 600, "the last card's first stage"},
    {6, 0, 10, 3, 600, "the last card's last stage: rings of 200 steered round the field", 0, 0.3f},
    // The extra boss: the frame of 1872 bullets, the densest streams, the resting bullets piling up
    // under the lasers over the whole survival card, and the timeline card's lasers and streams.
    {7, 0, 17, 6, 300, "item 6's volleys from m = 600, up to 1872 bullets in one frame", 550},
    {7, 0, 6, 6, 600, "40 bullets a frame"},
    {7, 0, 18, 6, 1800, "lasers, resting bullets piling up"},
    {7, 0, 19, 6, 600, "lasers and streams", 2250},
};

}  // namespace

int main() {
  if (!StartBenchKit(KitBackend::Headless, "bench_boss")) return 1;
  PutOnePictureBehindEveryBullet();
  SeedRandom(4357);
  for (const Case& c : kRows) Run(c);
  ShutdownKit();
  return 0;
}
