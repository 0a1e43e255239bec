// The effect catalogue, requests: the records each request of a kind makes. Every random draw is
// one statement, in the order written here: the stored replays and the demonstrations depend on it.
#include <cmath>

#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/load_main.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

namespace {

// A bullet picture for the muzzle flash; -1 (nothing drawn) for kinds without one.
int Flash_graph(int kind, int colour) {
  // Returns -1 both for a kind outside the 45 rows of the loaded bullet picture table and for a
  // colour outside kBullet_colours, so out-of-range request parameters mean no picture rather than
  // an index past the table.
  if (kind < 0 || kind >= 45 || colour < 0 || colour >= kBullet_colours) return -1;
  return Load_Main::Get_instance().graph[kind][colour];
}

// Turns tinting on and copies one of eight colour rows by stage number; stages 0 and 1 share a
// row. A stage outside 0..7 still sets tint to 1 but keeps whatever tint_r, tint_g and tint_b the
// record already held.
void Stage_tint(int stage, Effect_obj& e) {
  static const int kTints[8][3] = {{0, 205, 0},   {0, 205, 0}, {105, 105, 205}, {105, 105, 105},
                                   {205, 0, 0},   {0, 0, 205}, {205, 0, 205},   {255, 255, 255}};
  e.tint = 1;
  if (stage >= 0 && stage <= 7) {
    e.tint_r = kTints[stage][0];
    e.tint_g = kTints[stage][1];
    e.tint_b = kTints[stage][2];
  }
}

}  // namespace

// Tells which kinds may be requested by number. Some of the listed kinds are only made as
// companion records inside other requests, such as Stage_frame_a by Stage_title or Flash_name by
// the flash kinds, so asking for them directly is refused. Any number outside 0..Count-1 is
// refused too.
bool Is_request_kind(int kind) {
  switch (kind) {
    case Effect_kind::Stage_frame_a:
    case Effect_kind::Stage_frame_b:
    case Effect_kind::Stage_subtitle:
    case Effect_kind::Bullet_erase:
    case Effect_kind::Enemy_death_b:
    case Effect_kind::Flash_name:
    case Effect_kind::Bomb_name:
    case Effect_kind::Blank_38:
      return false;
    default:
      return kind >= 0 && kind < Effect_kind::Count;
  }
}

// Creates the records for one request of a kind at (x, y). p1..p3 mean something different for
// each kind. Some kinds make several records, and Boss_defeat and Enemy_death make none, changing
// the shared defeat state or an emitter instead.
void Effect_main::Enter_kind(int kind, float x, float y, double p1, double p2, double p3) {
  const float W = field_w, H = field_h;
  // The casts truncate toward zero: p1 = 2.9 gives ip1 = 2, and p1 = -0.5 gives 0.
  const int ip1 = static_cast<int>(p1), ip2 = static_cast<int>(p2), ip3 = static_cast<int>(p3);
  // A fresh record of a kind at a position.
  auto make = [this](int k, float px, float py) -> Effect_obj& { return Make_record(k, px, py); };
  switch (kind) {
    case Effect_kind::Boss_name: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      // Starts invisible; Calc_kind adds 4.25 a frame for the first 60 frames, which brings it to
      // 255.
      e.alpha = 0;
      e.graphic = Graph(ip1);
      break;
    }
    case Effect_kind::Spell_cutin:
      // ip1 is passed on as the cut-in's colour row and ip2 as its portrait number.
      Enter_spell_cutin(1, ip1, ip2);
      break;
    // One request makes four records: two framing bands, a title and a subtitle. s is the stage
    // number. It picks the tint row and the pictures at Stage_title + 2*s and + 2*s + 1, so stage
    // 2 uses Stage_title + 4 and + 5.
    case Effect_kind::Stage_title: {
      const int s = ip1;
      Effect_obj& a = make(Effect_kind::Stage_frame_a, 0, H - 130);
      // Band a moves by vx and vy rather than speed and heading. Calc_kind slows it to 0.5, -0.25
      // at frame 10 and restores 14, -7 at frame 200, keeping the same 2:1 slope throughout.
      a.vx = 14;
      a.vy = -7;
      a.angle = -0.5235987755981666;
      a.blend = Effect_blend::Alpha;
      a.alpha = 200;
      a.scale = 1.3f;
      a.graphic = Graph(Effect_graph::Stage_title);
      Stage_tint(s, a);
      Effect_obj& b = make(Effect_kind::Stage_frame_b, -30, H * 0.5f);
      b.speed = 14;
      b.blend = Effect_blend::Alpha;
      b.alpha = 200;
      b.scale = 1.2f;
      b.graphic = Graph(Effect_graph::Stage_title + 1);
      Stage_tint(s, b);
      // The title record reuses the request's own kind, so Calc_kind's Stage_title rule fades it
      // in from frame 10 and frees it after frame 100. The subtitle's rule fades in from frame 70,
      // where the title starts fading out.
      Effect_obj& c = make(Effect_kind::Stage_title, 110, H * 0.5f + 1);
      c.blend = Effect_blend::Alpha;
      c.scale = 0.7f;
      c.graphic = Graph(Effect_graph::Stage_title + 2 * s);
      Effect_obj& d = make(Effect_kind::Stage_subtitle, 140, H * 0.5f + 1);
      d.blend = Effect_blend::Alpha;
      d.scale = 0.7f;
      d.graphic = Graph(Effect_graph::Stage_title + 1 + 2 * s);
      break;
    }
    case Effect_kind::Stage_text: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(Effect_graph::Stage_text + ip1);
      // iparam is the lifetime in frames. Calc_kind fades in over the first 50 frames, fades out
      // from iparam - 50 and frees the record at age iparam.
      e.iparam = ip2;
      break;
    }
    case Effect_kind::Music_title: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.scale = 0.45f;
      // ip1 steps by three pictures and ip2 by one: ip1 = 2 with ip2 = 1 selects Music_title + 7.
      e.graphic = Graph(Effect_graph::Music_title + 3 * ip1 + ip2);
      break;
    }
    case Effect_kind::Warning: {
      Effect_obj& e = make(kind, x, y);
      e.angle = Rand_range_d(kTwo_pi);
      e.blend = Effect_blend::Add;
      e.alpha = 250;
      e.scale = 3.0f;
      // p1 is the size Calc_kind works with: it adds p1/10 on each of the first 10 frames, then
      // until frame 50 sets scale to p1 plus a small sine swing.
      e.dparam1 = p1;
      e.graphic = Graph(Effect_graph::Warning);
      Sound_control::Get_instance().Play_se(Se_id::Warning, 255);
      break;
    }
    case Effect_kind::Shot_flash: {
      // Only ip1 values 0 and 1 make a record; any other value makes nothing. Mode 0 uses bullet
      // kind ip2 in colour ip3, and mode 1 uses bullet kind 33 in colour ip2.
      if (ip1 != 0 && ip1 != 1) break;
      Effect_obj& e = make(kind, x, y);
      e.mode = ip1;
      e.blend = Effect_blend::Alpha;
      e.alpha = ip1 == 0 ? 150 : 50;
      e.scale = 4.0f;
      e.graphic = ip1 == 0 ? Flash_graph(ip2, ip3) : Flash_graph(33, ip2);
      break;
    }
    case Effect_kind::Boss_defeat:
      // Makes no record: it restarts the shared defeat state at phase ip1 from frame 0, replacing
      // whatever it held.
      defeat->active = 1;
      defeat->phase = ip1;
      defeat->frame = 0;
      break;
    case Effect_kind::Enemy_death: {
      // Makes no effect record. The position is written after Start_emitter, so x and y are the
      // last values stored in the emitter.
      const int index = New_emitter();
      Start_emitter(index);
      emitters[index]->x = x;
      emitters[index]->y = y;
      break;
    }
    case Effect_kind::Flash_0:
    case Effect_kind::Flash_1:
    case Effect_kind::Flash_2: {
      // n is 0, 1 or 2, because the three flash kinds are consecutive enumerators. It picks the
      // name picture and is kept in dparam1.
      const int n = kind - Effect_kind::Flash_0;
      // Only Flash_0 adds the flash-bomb picture at (x, y); Flash_1 and Flash_2 make only the
      // name.
      if (kind == Effect_kind::Flash_0) {
        Effect_obj& e = make(kind, x, y);
        e.graphic = Graph(Effect_graph::Flash_bomb);
      }
      // iparam 100 is the name's lifetime: Calc_kind fades it in over 10 frames and out over the
      // last 30.
      Effect_obj& e = make(Effect_kind::Flash_name, W * 0.5f, Area().y2 - 25);
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(Effect_graph::Flash_name_text + n);
      e.iparam = 100;
      e.dparam1 = n;
      break;
    }
    case Effect_kind::Bomb_0:
    case Effect_kind::Bomb_1:
    case Effect_kind::Bomb_2: {
      const int n = kind - Effect_kind::Bomb_0;
      *special = Special_state{1, x, y, 0, kind};
      Effect_obj& e = make(Effect_kind::Bomb_name, Area().x2 - 160, Area().y2 - 35);
      e.blend = Effect_blend::Alpha;
      // Calc_kind subtracts 0.6333333 a frame for 30 frames, taking scale 20 down to about 1.0;
      // ip1 is the lifetime.
      e.scale = 20.0f;
      e.graphic = Graph(Effect_graph::Bomb_name + n);
      e.iparam = ip1;
      e.dparam1 = n;
      break;
    }
    case Effect_kind::Barrier_hit: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Add;
      e.alpha = 200;
      e.scale = 2.0f;
      // ip2 offsets into the barrier pictures, and ip1 is the lifetime in frames.
      e.graphic = Graph(Effect_graph::Barrier + ip2);
      e.iparam = ip1;
      break;
    }
    case Effect_kind::Barrier_lost:
      // Twenty shards are spread evenly. Shard k aims at 0.3141592653589*k plus a random offset of
      // up to half that step either way: k = 5 with r1 = 5000 gives heading 1.5707963. Each shard
      // takes three RandomUpTo draws, then one Rand_range draw.
      for (int k = 0; k < 20; ++k) {
        Effect_obj& e = make(kind, x, y);
        e.speed = 3.0f;
        e.moving = 1;
        const int r1 = RandomUpTo(10000);
        e.heading = 0.3141592653589 * k + (r1 * 0.6283185307178 / 10000 - 0.3141592653589);
        const int r2 = RandomUpTo(10000);
        e.angle = (r2 * 0.6283185307178 / 10000 - 0.3141592653589) + 0.3141592653589 * k;
        e.blend = Effect_blend::Alpha;
        e.alpha = 255;
        const int r3 = RandomUpTo(10000);
        // r3 = 0 gives scale 0.8 and r3 = 5000 gives 1.0.
        e.scale = 1.0f + (static_cast<float>(r3) * 0.4f / 10000 - 0.2f);
        e.graphic = Graph(Effect_graph::Barrier + (k % 2 == 0 ? 2 : 3));
        // The parity of iparam, drawn independently of k, picks the spin direction in Calc_kind.
        e.iparam = Rand_range(10);
      }
      break;
    case Effect_kind::Barrier_end: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.alpha = 100;
      // Starts at scale 0; Calc_kind grows it 0.1 a frame while moving it to the player.
      e.scale = 0;
      e.graphic = Graph(Effect_graph::Barrier + ip1);
      e.iparam = Rand_range(10);
      break;
    }
    case Effect_kind::Full_power:
    case Effect_kind::Extend: {
      const bool power = kind == Effect_kind::Full_power;
      // Both start left of the field at y 100 with speed 20. Full_power starts 10 units further
      // left. Calc_kind stops them at frame 14 and restarts them at 64.
      Effect_obj& e = make(kind, power ? -100.0f : -90.0f, 100);
      e.speed = 20;
      e.graphic = Graph(power ? Effect_graph::Full_power : Effect_graph::Extend);
      break;
    }
    case Effect_kind::Item_line: {
      Effect_obj& e = make(kind, W * 0.5f, 100);
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(Effect_graph::Item_line);
      break;
    }
    case Effect_kind::Smoke_pair:
      for (int k = 0; k < 2; ++k) {
        Effect_obj& e = make(kind, x, y);
        const int r = RandomUpTo(10000);
        // r = 0 gives rotation -6.283, r = 5000 gives 0.
        e.angle = r * 12.566370614356 / 10000 - 6.283185307178;
        e.moving = 1;
        e.heading = p1;
        e.blend = Effect_blend::Alpha;
        e.alpha = 150;
        e.scale = 0.2f;
        // variant k gives the two puffs opposite spin directions in Calc_kind.
        e.variant = k;
        e.graphic = Graph(Effect_graph::Smoke);
      }
      break;
    case Effect_kind::Smoke_band_a:
    case Effect_kind::Smoke_band_b: {
      // a and b reach 50 units past the field's half-size, so puffs scatter over x from -50 to W +
      // 50 (rx = 0 gives -50, rx = 10000 gives W + 50), and likewise in y. Each puff draws x
      // before y.
      const float a = W * 0.5f + 50, b = H * 0.5f + 50;
      const bool falling = kind == Effect_kind::Smoke_band_a;
      for (int k = 0; k < 80; ++k) {
        const int rx = RandomUpTo(10000);
        const float px = W * 0.5f + (static_cast<float>(rx) * 2 * a / 10000 - a);
        const int ry = RandomUpTo(10000);
        float py = H * 0.5f + (static_cast<float>(ry) * 2 * b / 10000 - b);
        if (falling) py -= H;  // starts above the field
        Effect_obj& e = make(kind, px, py);
        e.moving = 1;
        e.graphic = Graph(Effect_graph::Smoke);
        if (falling) {
          e.speed = 5;
          // Only the falling band gets speed and heading here; mode alternates with k so
          // neighbours spin opposite ways.
          e.heading = kHalf_pi;
          e.mode = k % 2;
          e.blend = Effect_blend::Alpha;
        } else {
          e.blend = Effect_blend::Add;
        }
      }
      break;
    }
    case Effect_kind::Smoke_single: {
      Effect_obj& e = make(kind, x, y);
      e.angle = Rand_range_d(kTwo_pi);
      e.moving = 1;
      e.heading = p1;
      e.blend = Effect_blend::Alpha;
      e.alpha = 200;
      e.scale = 0.2f;
      e.graphic = Graph(Effect_graph::Smoke);
      break;
    }
    case Effect_kind::Sun_shine:
      // The first batch of 40 moves with heading kPi, each with a Rand_range(15) vertical offset.
      // Scale falls 1/30 per k (k = 0 gives 1.5, k = 39 gives 0.2). Speed drops 0.25 per k, so k =
      // 39 with a draw of 0 gives 0.25.
      for (int k = 0; k < 40; ++k) {
        const int dy = Rand_range(15);
        Effect_obj& e = make(kind, x, y + dy);
        e.scale = 1.5 - k / 30.0;
        e.moving = 1;
        e.heading = kPi;
        e.speed = static_cast<float>(Rand_range(5) + 10) - 0.25f * k;
        e.blend = Effect_blend::Add;
        e.graphic = Graph(Effect_graph::Sun_shine);
      }
      // The second batch sets no heading or moving flag and takes two RandomUpTo draws per record.
      for (int k = 0; k < 40; ++k) {
        const int r1 = RandomUpTo(10000);
        // The offset is truncated toward zero: r1 = 2000 gives -9, r1 = 9999 gives 14.
        Effect_obj& e = make(kind, x, y + static_cast<int>(r1 * 30 / 10000.0 - 15));
        e.scale = 1.5 - k / 30.0;
        e.blend = Effect_blend::Add;
        const int r2 = RandomUpTo(10000);
        e.speed = (static_cast<float>(r2) * 10 / 10000 - 5) + 10 - 0.25f * k;
        e.graphic = Graph(Effect_graph::Sun_shine);
      }
      break;
    case Effect_kind::Heat_lines: {
      // Rows for variants 0..2 only. Variant 3 gets half the alpha and no row, so it keeps
      // whatever colour the record held with tint on.
      static const int kColours[3][3] = {{255, 55, 55}, {55, 55, 255}, {255, 55, 255}};
      Effect_obj& e = make(kind, x, y);
      // Drawn a quarter turn from its heading; p2 is its speed.
      e.angle = p1 + kHalf_pi;
      e.moving = 1;
      e.heading = p1;
      e.blend = Effect_blend::Flicker;
      e.alpha = ip3 == 3 ? 5 : 10;
      e.speed = static_cast<float>(p2);
      e.graphic = Graph(Effect_graph::Heat_line);
      e.variant = ip3;
      e.tint = 1;
      if (ip3 >= 0 && ip3 <= 2) {
        e.tint_r = kColours[ip3][0];
        e.tint_g = kColours[ip3][1];
        e.tint_b = kColours[ip3][2];
      }
      break;
    }
    case Effect_kind::Gravity_a: {
      Effect_obj& e = make(kind, x, y);
      e.angle = p1;
      // p1 is the angle, p2 the scale and p3 the alpha; Calc_kind frees the record once its age
      // reaches 1.
      e.scale = static_cast<float>(p2);
      e.blend = Effect_blend::Alpha;
      e.alpha = static_cast<float>(p3);
      e.graphic = Graph(Effect_graph::Gravity);
      break;
    }
    case Effect_kind::Gravity_b: {
      Effect_obj& e = make(kind, x, y);
      e.angle = p1;
      e.scale = 50;
      e.blend = Effect_blend::Alpha;
      // Calc_kind sets scale to 50 - 0.246*t and alpha to 1.25*t before frame 200, approaching
      // scale 0.8 and alpha 250.
      e.speed = 0.3f;
      e.graphic = Graph(Effect_graph::Gravity + 1);
      break;
    }
    case Effect_kind::Gauge_extend: {
      Effect_obj& e = make(kind, x, y);
      e.angle = Rand_range_d(kTwo_pi);
      e.moving = 1;
      e.heading = Rand_range_d(kTwo_pi);
      // dparam1 and dparam2 hold the offset from (x, y) to (p1, p2). Calc_kind adds a hundredth of
      // it each frame for 100 frames, so from (100, 200) to (300, 0) it moves 2 right and 2 up per
      // frame, besides the wobble.
      e.dparam1 = p1 - x;
      e.dparam2 = p2 - y;
      // iparam is the wobble radius. Four draws in order: angle, heading, radius, then variant.
      e.iparam = Rand_range(5);
      e.blend = Effect_blend::Add;
      e.alpha = 200;
      // variant is the parity of a draw and picks the spin direction.
      e.variant = Rand_range(10000) % 2;
      e.graphic = Graph(Effect_graph::Extra);
      break;
    }
    case Effect_kind::Snow: {
      // A flake is three records 15 units apart in y. They share a size, picture, spin direction
      // and speed, all drawn once before the loop; only rotation is drawn per copy.
      const int r1 = RandomUpTo(10000);
      const float s = 0.4f + (static_cast<float>(r1) * 0.2f / 10000 - 0.1f);
      const int g = RandomUpTo(2);
      const int v = RandomUpTo(2);
      const int r2 = RandomUpTo(10000);
      const float sp = 1.5f + (static_cast<float>(r2) / 10000 - 0.5f);
      for (int copy = 0; copy < 3; ++copy) {
        Effect_obj& e = make(kind, x, y - 15.0f * copy);
        e.angle = Rand_range_d(kTwo_pi);
        e.moving = 1;
        e.heading = kHalf_pi;
        e.blend = Effect_blend::Alpha;
        e.speed = sp;
        e.variant = v;
        e.graphic = Graph(Effect_graph::Snow + g);
        // The later copies start at a negative age of -15*copy/sp, truncated. sp = 1.5 gives ages
        // 0, -10 and -20, and sp = 1.4 gives 0, -10 and -21, so their age-based steps in Calc_kind
        // run later.
        e.age = copy == 0 ? 0 : static_cast<int>(-15.0f * copy / sp);
        e.scale = s - 0.1 * copy;
        // Alpha starts at 0, -30 and -60 for the three copies.
        e.alpha = -30.0f * copy;
      }
      break;
    }
    default:
      break;  // 16 and 17 are handled with 15; every other kind is refused before this
  }
}
