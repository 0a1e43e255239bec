// The extra boss's column 19: a fixed script over the attack clock rather than cycles. In four
// movements the cross streams spread from an anchor, hold while rings and laser waves fly, and
// close while warning banners announce the next anchor; orbiters circle each new anchor for a
// while. Each family runs from its own table of time windows, one loop per table, in the frame's
// order: the cue, the rings, the lasers, the streams, the orbiters, the warnings, the walk.
//
// Precision as everywhere in the boss's patterns: headings in double, positions, speeds and the
// streams' turn rate in float; a sine or cosine is rounded to float before it scales a float. Every
// random draw stands in its own statement, where the script makes it.
#include <climits>
#include <cmath>

#include "bosses/attack_vocabulary.h"
#include "bosses/boss_aim.h"
#include "bosses/boss_extra_shot.h"
#include "bosses/boss_main.h"
#include "bosses/pi_fractions.h"
#include "shell/circle.h"
#include "shell/stg_set.h"
#include "stage/effect_kinds.h"
#include "stage/effect_main.h"

namespace {

constexpr int kOpen = INT_MAX;  // a window that lasts to the end of the phase

// The streams' turn-rate constants, single precision as the game keeps them.
constexpr float kC1 = 1.0471976565895602e-05f;
constexpr float kC2 = 0.002094395225867629f;
constexpr float kC3 = 2.0943953131791204e-05f;

// The points that streams, orbiters, rings and banners stand about: the boss, A1 low on the field
// and A2 at its centre.
enum class Anchor { Boss, A1, A2 };

struct Window {
  int start, end;  // start <= t < end
  bool Holds(int t) const { return start <= t && t < end; }
};

// --- The boss rings ---------------------------------------------------------------------------
// Linear forms in the difficulty d: a * d + b.
struct Linear {
  int a, b;
  int At(int d) const { return a * d + b; }
};

struct Ring_row {
  Window when;
  Linear period, count;
  Anchor at;
  int kind;
  int even_kind;  // >= 0: n is drawn first, `kind` for odd n, `even_kind` for even n
  Linear steps;   // the angular step is 2pi / steps
  double spread;  // 0: i * k + R(k / 2); else i * 2pi / steps + R(spread)
  double low, high;  // U(low, high); low == high: that speed, no draw
};

constexpr Ring_row kRings[] = {
    {{200, 800}, {-15, 120}, {3, -8}, Anchor::Boss, 10, -1, {4, -12}, 0.0, 2.0, 2.0},
    {{1050, 1500}, {-15, 110}, {3, -8}, Anchor::A1, 10, -1, {4, -12}, 0.0, 2.0, 2.0},
    {{1750, 2000}, {-10, 80}, {3, -8}, Anchor::A2, 10, -1, {4, -12}, 0.0, 2.0, 2.0},
    {{2250, 2600}, {-7, 48}, {1, -1}, Anchor::Boss, 3, -1, {3, -8}, 0.0, 0.5, 1.5},
    {{2600, 3100}, {-5, 35}, {3, -8}, Anchor::Boss, 12, 3, {5, -15}, kPi_6, 1.0, 2.0},
    {{3100, 3600}, {-6, 43}, {2, -5}, Anchor::Boss, 8, 12, {4, -12}, kPi_6, 0.5, 2.5},
};

// --- The laser waves --------------------------------------------------------------------------
// One coordinate of a laser: a fixed edge (0, the far side W or H, or 10 px inside it), or an edge
// moved by the spread c toward the field (+1 from 0, -1 from the far side) and jittered by R(c).
enum class Edge { Zero, Far, Far_in };
struct Coord {
  Edge edge;
  int sign;
};
constexpr Coord kAt_zero{Edge::Zero, 0}, kAt_far{Edge::Far, 0}, kAt_far_in{Edge::Far_in, 0};
constexpr Coord kZero_plus_c{Edge::Zero, 1}, kFar_minus_c{Edge::Far, -1};

// The spread c: mult * L * (t - start) / div while it grows, L / div where it holds; L is W or H.
struct Spread {
  bool of_width;
  int mult, div;
  bool grows;
};
constexpr Spread Grow_w(int div, int mult = 1) { return {true, mult, div, true}; }
constexpr Spread Grow_h(int div) { return {false, 1, div, true}; }
constexpr Spread Fifth_w() { return {true, 1, 5, false}; }
constexpr Spread Fifth_h() { return {false, 1, 5, false}; }

struct Laser_row {
  Window when;
  int per_frame;
  int sides;  // 2: each round fires s = 0 then s = 1, at x + s W and heading + s pi/2
  Coord x, y;
  Spread c;
  double heading;
  bool single;  // R(c) through Rand_range_f (the rows from the wave that starts at 1200 on)
};

constexpr Laser_row kLasers[] = {
    {{200, 350}, 10, 1, kAt_far, kZero_plus_c, Grow_h(375), kPi, false},
    {{350, 500}, 10, 2, kAt_zero, kFar_minus_c, Grow_h(375), kPi_4, false},
    {{500, 650}, 10, 1, kFar_minus_c, kAt_zero, Grow_h(450), kHalf_pi, false},
    {{650, 800}, 10, 1, kZero_plus_c, kAt_zero, Grow_h(450), kHalf_pi, false},
    {{1150, 1250}, 10, 1, kAt_far_in, kFar_minus_c, Grow_h(200), kThree_pi_4, false},
    {{1200, 1300}, 10, 1, kZero_plus_c, kAt_zero, Grow_h(200), kThree_pi_4, true},
    {{1250, 1350}, 10, 1, kAt_far_in, kFar_minus_c, Grow_h(400), kPi, true},
    {{1300, 1400}, 10, 1, kFar_minus_c, kAt_zero, Grow_h(200), kPi_4, true},
    {{1350, 1450}, 10, 1, kAt_zero, kZero_plus_c, Grow_h(400), 0.0, true},
    {{1850, 1925}, 10, 1, kZero_plus_c, kAt_far, Grow_w(380), -kHalf_pi, true},
    {{1900, 1975}, 10, 1, kFar_minus_c, kAt_zero, Grow_w(380), kHalf_pi, true},
    {{1980, 2055}, 10, 1, kZero_plus_c, kAt_far, Grow_w(475, 3), -kThree_pi_4, true},
    {{2030, 2105}, 10, 1, kFar_minus_c, kAt_zero, Grow_w(475, 3), kPi_4, true},
    {{2250, 2350}, 5, 1, kZero_plus_c, kAt_far, Grow_w(500), -kHalf_pi, true},
    {{2350, kOpen}, 5, 1, kZero_plus_c, kAt_far, Fifth_w(), -kHalf_pi, true},
    {{2250, 2350}, 10, 1, kFar_minus_c, kAt_far, Grow_w(500), -kHalf_pi, true},
    {{2350, kOpen}, 5, 1, kFar_minus_c, kAt_far, Fifth_w(), -kHalf_pi, true},
    {{2400, 2500}, 5, 1, kAt_zero, kZero_plus_c, Grow_h(500), 0.0, true},
    {{2500, kOpen}, 5, 1, kAt_zero, kZero_plus_c, Fifth_h(), 0.0, true},
    {{2400, 2500}, 5, 1, kAt_far, kFar_minus_c, Grow_h(500), kPi, true},
    {{2500, kOpen}, 5, 1, kAt_far, kFar_minus_c, Fifth_h(), kPi, true},
};

constexpr int kBig_lasers_from = 2250;  // 600 x 40 from here on, 300 x 20 before

// --- The cross streams, the orbiters and the warnings -----------------------------------------
// The emitters' offsets from the anchor: growing, held at (35, 65), or shrinking, over u frames.
enum class Reach { Spread, Hold, Close };

struct Emitter_window {
  Window when;
  Anchor at;
  Reach reach;
  int u_from;  // u = t - u_from
};

constexpr Emitter_window kEmitters[] = {
    {{0, 100}, Anchor::Boss, Reach::Spread, 0},
    {{100, 800}, Anchor::Boss, Reach::Hold, 100},
    {{800, 900}, Anchor::Boss, Reach::Close, 800},
    {{900, 1000}, Anchor::A1, Reach::Spread, 900},
    {{1000, 1500}, Anchor::A1, Reach::Hold, 1000},
    {{1500, 1600}, Anchor::A1, Reach::Close, 1500},
    {{1600, 1700}, Anchor::A2, Reach::Spread, 1600},
    {{1700, 2000}, Anchor::A2, Reach::Hold, 1700},
    {{2000, 2100}, Anchor::A2, Reach::Close, 2000},
    {{2100, 2200}, Anchor::Boss, Reach::Spread, 2100},
    {{2200, 5100}, Anchor::Boss, Reach::Hold, 2200},
    // The second set: past the anchor on the far side, from 600 frames into the shrink.
    {{3100, 5200}, Anchor::Boss, Reach::Close, 2500},
};

constexpr int kStreams_erasable_until = 100;  // the first streams carry no no_erase

struct Anchored_window {
  Window when;
  Anchor at;
};

constexpr Anchored_window kOrbiters[] = {
    {{100, 160}, Anchor::Boss},
    {{1000, 1060}, Anchor::A1},
    {{1700, 1760}, Anchor::A2},
    {{2200, 2260}, Anchor::Boss},
};

// The banners' y is their anchor's.
constexpr Anchored_window kWarnings[] = {
    {{850, 900}, Anchor::A1},
    {{1550, 1600}, Anchor::A2},
    {{2050, 2100}, Anchor::Boss},
};

// --- The walk ---------------------------------------------------------------------------------
// The streams' turn step: u * c while it grows, c held, c / (100 - u) while it closes (when the
// orbit's y radius shrinks too), with u = t - start.
enum class Rate { Grow, Hold, Close };

struct Walk_row {
  Window when;
  Rate rate;
  float c;
  Anchor at;
  double omega;
};

constexpr Walk_row kWalk[] = {
    {{0, 200}, Rate::Grow, kC1, Anchor::Boss, kPi_15},
    {{200, 800}, Rate::Hold, kC2, Anchor::Boss, kPi_30},
    {{800, 900}, Rate::Close, kC2, Anchor::Boss, kPi_15},
    {{900, 1000}, Rate::Grow, kC3, Anchor::A1, kPi_15},
    {{1000, 1500}, Rate::Hold, kC2, Anchor::A1, kPi_30},
    {{1500, 1600}, Rate::Close, kC2, Anchor::A1, kPi_15},
    {{1600, 1700}, Rate::Grow, kC3, Anchor::A2, kPi_15},
    {{1700, 2000}, Rate::Hold, kC2, Anchor::A2, kPi_30},
    {{2000, 2100}, Rate::Close, kC2, Anchor::A2, kPi_15},
    {{2100, 2200}, Rate::Grow, kC3, Anchor::Boss, kPi_15},
    {{2200, kOpen}, Rate::Hold, kC2, Anchor::Boss, kPi_30},
    {{2500, kOpen}, Rate::Close, kC2, Anchor::Boss, kPi_15},
};

constexpr int kMovements[] = {0, 900, 1600, 2100};        // SE 6 at each start
constexpr int kOrbiters_off[] = {899, 1599, 2099, 2599};  // every orbiter switched off

constexpr float kOrbit = 65.0f;

bool Listed(const int (&frames)[4], int t) {
  for (const int f : frames)
    if (f == t) return true;
  return false;
}

Vec2 Anchor_at(const Boss_main& m, Anchor a) {
  switch (a) {
    case Anchor::A1:
      return {m.width / 2, 5 * m.height / 6};
    case Anchor::A2:
      return {m.width / 2, m.height / 2};
    case Anchor::Boss:
      break;
  }
  return m.boss.pos;
}

// A bullet at (x, y) drawn without blending; its slot.
int Spawn(Boss_main& m, Vec2 at, int colour, int mode, int kind, double heading, float speed) {
  return row_7::Spawn(m.bullet, at.x, at.y, {colour, mode, kind, heading, speed});
}

void Fire_ring(Boss_main& m, const Ring_row& row, int d) {
  const int n = row.count.At(d), steps = row.steps.At(d);
  const double k = kTwo_pi / steps;
  const Vec2 at = Anchor_at(m, row.at);
  for (int i = 0; i < n; ++i) {
    int kind = row.kind;
    if (row.even_kind >= 0) {
      const int drawn = Rand_range(10);
      if (drawn % 2 == 0) kind = row.even_kind;
    }
    double heading;
    if (row.spread == 0.0) {
      heading = i * k + Rand_range_d(k / 2);
    } else {
      heading = i * kTwo_pi / steps + Rand_range_d(row.spread);
    }
    float speed = static_cast<float>(row.low);
    if (row.low != row.high) speed = static_cast<float>(Rand_between(row.low, row.high));
    m.Flash_at(Spawn(m, at, 7, 3, kind, heading, speed));
    Request_se(Se_id::E_shot_00);
  }
}

float Edge_value(Edge e, float extent) {
  switch (e) {
    case Edge::Far:
      return extent;
    case Edge::Far_in:
      return extent - 10;
    case Edge::Zero:
      break;
  }
  return 0.0f;
}

// A coordinate of a laser: a moved edge takes its own draw of R(c).
float Laser_coord(Coord coord, float extent, float c, bool single) {
  const float base = Edge_value(coord.edge, extent) + coord.sign * c;
  if (coord.sign == 0) return base;
  if (single) return base + Rand_range_f(c);
  return static_cast<float>(base + Rand_range_d(c));
}

void Fire_laser(Boss_main& m, Vec2 at, double heading, bool big) {
  Rect_bullet& r = m.rect_pool.Get(m.rect_pool.Add());
  r.pos = at;
  r.kind = 16;
  r.color = 7;
  r.speed = 20.0f;
  r.collide = 1;
  r.blend = 0.0f;
  r.mode = 3;
  r.no_erase = 0;
  r.grazed = 1;
  r.angle = heading;
  r.length = big ? 600.0f : 300.0f;
  r.width = big ? 40.0f : 20.0f;
  Request_se(Se_id::E_shot_01);
}

void Fire_wave(Boss_main& m, const Laser_row& row, int t) {
  const float extent = row.c.of_width ? m.width : m.height;
  const int u = row.c.grows ? t - row.when.start : 1;
  const float c = row.c.mult * extent * u / row.c.div;
  for (int n = 0; n < row.per_frame; ++n)
    for (int s = 0; s < row.sides; ++s) {
      const float x = Laser_coord(row.x, m.width, c, row.single) + s * m.width;
      const float y = Laser_coord(row.y, m.height, c, row.single);
      Fire_laser(m, {x, y}, row.heading + s * kHalf_pi, t >= kBig_lasers_from);
    }
}

// The emitters' offsets (X, Y) from their anchor u frames into the window.
Vec2 Emitter_reach(Reach reach, int u) {
  switch (reach) {
    case Reach::Spread:
      return {0.35f * u, 0.65f * u};
    case Reach::Close:
      return {35 - 0.35f * u, 65 - 0.65f * u};
    case Reach::Hold:
      break;
  }
  return {35.0f, 65.0f};
}

// Four emitters about the anchor: k = 0 and 1 on the left, 2 and 3 on the right, the odd ones
// below; the left pair heads right, the right pair left, the inner two turning the other way.
void Fire_streams(Boss_main& m, const Emitter_window& w, int t) {
  const Vec2 at = Anchor_at(m, w.at);
  const Vec2 reach = Emitter_reach(w.reach, t - w.u_from);
  for (int k = 0; k < 4; ++k) {
    const float sx = k >= 2 ? 1.0f : -1.0f, sy = k % 2 != 0 ? 1.0f : -1.0f;
    const Vec2 p{at.x + sx * reach.x, at.y + sy * reach.y};
    const int mode = k == 1 || k == 2 ? 1 : 0;
    const int i = Spawn(m, p, 7, mode, 3, k < 2 ? 0.0 : kPi, 8.0f);
    m.bullet.Bullet(i).no_erase = t >= kStreams_erasable_until ? 1 : 0;
  }
}

void Spawn_orbiter(Boss_main& m, Anchor a) {
  const Vec2 at = Anchor_at(m, a);
  const int i = Spawn(m, {at.x - kOrbit, at.y}, 7, 2, 3, 0.0, 0.0f);
  m.bullet.Bullet(i).no_erase = 1;
}

// Two banners sliding apart from the centre, each jittered: y drawn before x.
void Warn(Boss_main& m, const Anchored_window& w, int t) {
  const int s = 20 * (t - w.when.start);
  const float y = Anchor_at(m, w.at).y;
  for (const int side : {1, -1}) {
    const int jy = Rand_range(10);
    const int jx = Rand_range(10);
    Effect_main::Get_instance().Enter(Effect_kind::Warning, m.width / 2 + side * s + jx, y + jy, 1, 0, 0);
  }
}

// One row's rules for bullet b: the streams swing out over their first 20 frames and back over the
// next 20; an orbiter circles the row's anchor.
void Walk_rule(const Walk_row& row, const Vec2& anchor, int t, Bullet_obj& b) {
  const int a = b.frame, u = t - row.when.start;
  if ((b.mode == 0 || b.mode == 1) && a < 40) {
    // The closing step c / (100 - u) has no value at u = 100; no orbiter lives by then and the
    // streams are left as they are for that frame.
    if (row.rate == Rate::Close && u == 100) return;
    float delta = row.c;
    if (row.rate == Rate::Grow) delta = u * row.c;
    if (row.rate == Rate::Close) delta = row.c / (100 - u);
    float& rho = b.vel.y;
    const bool out = a < 20;
    if (out) {
      rho += delta;
    } else {
      rho -= delta;
    }
    if ((b.mode == 0) == out) {
      b.angle += rho;
    } else {
      b.angle -= rho;
    }
  }
  if (b.mode == 2) {
    const double phase = a * row.omega;
    const float ry = row.rate == Rate::Close ? kOrbit - 0.65f * u : kOrbit;
    b.pos.x = anchor.x - kOrbit * static_cast<float>(std::sin(phase));
    b.pos.y = anchor.y - ry * static_cast<float>(std::cos(phase));
    b.angle = -a * row.omega;
  }
}

}  // namespace

void Boss_main::Attack_7_19() {
  const int t = boss.attack_frame, d = difficulty;
  if (Listed(kMovements, t)) Request_se(Se_id::Laser_0);
  for (const Ring_row& row : kRings)
    if (row.when.Holds(t) && t % row.period.At(d) == 0) Fire_ring(*this, row, d);
  for (const Laser_row& row : kLasers)
    if (row.when.Holds(t)) Fire_wave(*this, row, t);
  for (const Emitter_window& w : kEmitters)
    if (w.when.Holds(t)) Fire_streams(*this, w, t);
  for (const Anchored_window& w : kOrbiters)
    if (w.when.Holds(t)) Spawn_orbiter(*this, w.at);
  for (const Anchored_window& w : kWarnings)
    if (w.when.Holds(t)) Warn(*this, w, t);
  const bool orbiters_off = Listed(kOrbiters_off, t);
  Each_live_bullet(bullet, [&](int i) {
    Bullet_obj& b = bullet.Bullet(i);
    for (const Walk_row& row : kWalk)
      if (row.when.Holds(t)) Walk_rule(row, Anchor_at(*this, row.at), t, b);
    if (orbiters_off && b.mode == 2) Free_in_place(bullet, i);
  });
}
