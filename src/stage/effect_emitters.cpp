// The explosion emitters of dying enemies: a flash and then a particle on every even frame, turning
// by pi/6 each time, until the emitter frees itself at its frame 13.
//
// The walk stops one short of emitter_top: a lone emitter at the top waits until another is taken
// above it. The stored replays and the demonstrations depend on the draws this walk makes.
#include "platform/time_random.h"
#include "stage/effect_main.h"

namespace {
constexpr double kPi = 3.141592653589;
constexpr double kSixth_turn = 1.0471975511963334;

// A half-turn either way from one draw: r * 2pi / 10000 - pi.
double Half_turn_angle() {
  const int r = RandomUpTo(10000);
  return r * 6.283185307178 / 10000 - kPi;
}
}  // namespace

void Effect_main::Update_emitters() {
  for (int index = 0; index < emitter_top; ++index) {
    Effect_emitter& m = *emitters[index];
    if (m.live == 0) continue;
    const int f = m.frame;
    if (f == 0) {
      // Made as a particle, then relabelled: the flash ages and fades by the flash's rule.
      Effect_obj& e = Make_record(Effect_kind::Enemy_death, m.x, m.y);
      e.kind = Effect_kind::Enemy_death_b;
      e.alpha = 255;
      e.scale = 0.5f;
      e.angle = Half_turn_angle();
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(56);
      e.speed = 0;
    }
    if (f % 2 == 0) {
      // Four draws: angle, picture, speed, heading.
      Effect_obj& e = Make_record(Effect_kind::Enemy_death, m.x, m.y);
      e.alpha = 250;
      e.angle = Half_turn_angle();
      e.blend = Effect_blend::Add;
      const int g = RandomUpTo(5);
      e.graphic = Graph(50 + g);
      const int rs = RandomUpTo(10000);
      e.speed = (static_cast<float>(rs) * 6 / 10000 - 3) + 6;
      e.moving = 1;
      const int rh = RandomUpTo(10000);
      e.heading = f * kSixth_turn * 0.5 + (rh * kSixth_turn / 10000 - 0.5235987755981667);
    }
    if (f > 12) Free_emitter(index);
    m.frame += 1;
  }
}
