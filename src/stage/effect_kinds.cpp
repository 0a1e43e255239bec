// The effect catalogue: the records each request makes and the rule each record follows every
// frame before the common motion step. Every random draw is one statement, in the order the
// effects have always drawn them: replays depend on it.
#include <cmath>

#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/load_main.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

namespace {

// These truncated values of pi feed every angle below, so changing their digits changes where
// effects go.
constexpr double kPi = 3.141592653589;
constexpr double kHalf_pi = 1.5707963267945;
constexpr double kTwo_pi = 6.283185307178;

// A bullet picture for the muzzle flash; -1 (nothing drawn) for kinds without one.
int Flash_graph(int kind, int colour) {
  // Unlike Bullet_graph, kinds stop at 44 here, so kind 45 or above draws nothing.
  if (kind < 0 || kind >= 45 || colour < 0 || colour >= kBullet_colours) return -1;
  return Load_Main::Get_instance().graph[kind][colour];
}

void Stage_tint(int stage, Effect_obj& e) {
  // Stages 0 to 7 get a colour; any other stage turns tinting on but keeps the tint the fresh
  // record holds.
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

// The refused kinds are records that other requests make for themselves (the stage frames and
// subtitle, the relabelled death flash, the flash and bomb names) or that have no entry in
// Enter_kind; negative kinds and kinds at or past Count are refused too.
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

// Flash_2, Bomb_1 and Bomb_2 never get records of their own here: their requests make only a name
// record or the bomb screen state.
bool Has_calc_rule(int kind) {
  switch (kind) {
    case Effect_kind::Flash_2:
    case Effect_kind::Bomb_1:
    case Effect_kind::Bomb_2:
    case Effect_kind::Blank_38:
      return false;
    default:
      return kind >= 0 && kind < Effect_kind::Count;
  }
}

void Effect_main::Enter_kind(int kind, float x, float y, double p1, double p2, double p3) {
  const float W = field_w, H = field_h;
  // Parameters are truncated toward zero: p1 = 2.9 gives 2, and -0.5 gives 0.
  const int ip1 = static_cast<int>(p1), ip2 = static_cast<int>(p2), ip3 = static_cast<int>(p3);
  // A fresh record of a kind at a position.
  auto make = [this](int k, float px, float py) -> Effect_obj& { return Make_record(k, px, py); };
  switch (kind) {
    case Effect_kind::Boss_name: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.alpha = 0;
      // The name starts invisible; Calc_kind raises it by 4.25 for 60 frames to 255.
      e.graphic = Graph(ip1);
      break;
    }
    case Effect_kind::Spell_cutin:
      Enter_spell_cutin(1, ip1, ip2);
      break;
    case Effect_kind::Stage_title: {
      const int s = ip1;
      // Four records: two sliding frame pieces, then the title and subtitle pictures at 829 + 2s
      // and 830 + 2s, so stage 2 shows 833 and 834.
      Effect_obj& a = make(Effect_kind::Stage_frame_a, 0, H - 130);
      a.vx = 14;
      a.vy = -7;
      // The angle is -pi/6 and vx 14, vy -7 send it up and right; Calc_kind slows it from t = 10
      // and sends it off again at 200.
      a.angle = -0.5235987755981666;
      a.blend = Effect_blend::Alpha;
      a.alpha = 200;
      a.scale = 1.3f;
      a.graphic = Graph(829);
      Stage_tint(s, a);
      Effect_obj& b = make(Effect_kind::Stage_frame_b, -30, H * 0.5f);
      b.speed = 14;
      b.blend = Effect_blend::Alpha;
      b.alpha = 200;
      b.scale = 1.2f;
      b.graphic = Graph(830);
      Stage_tint(s, b);
      Effect_obj& c = make(Effect_kind::Stage_title, 110, H * 0.5f + 1);
      c.blend = Effect_blend::Alpha;
      c.scale = 0.7f;
      c.graphic = Graph(829 + 2 * s);
      Effect_obj& d = make(Effect_kind::Stage_subtitle, 140, H * 0.5f + 1);
      d.blend = Effect_blend::Alpha;
      d.scale = 0.7f;
      d.graphic = Graph(830 + 2 * s);
      break;
    }
    case Effect_kind::Stage_text: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      // iparam is the text's lifetime for Calc_kind.
      e.graphic = Graph(849 + ip1);
      e.iparam = ip2;
      break;
    }
    case Effect_kind::Music_title: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.scale = 0.45f;
      // Picture 57 + 3 ip1 + ip2: ip1 = 2, ip2 = 1 selects 64.
      e.graphic = Graph(57 + 3 * ip1 + ip2);
      break;
    }
    case Effect_kind::Warning: {
      Effect_obj& e = make(kind, x, y);
      e.angle = Rand_range_d(kTwo_pi);
      e.blend = Effect_blend::Add;
      e.alpha = 250;
      e.scale = 3.0f;
      // dparam1 is the scale Calc_kind pulses around after the first 10 frames; the sound plays
      // once, at the request.
      e.dparam1 = p1;
      e.graphic = Graph(882);
      Sound_control::Get_instance().Play_se(Se_id::Warning, 255);
      break;
    }
    case Effect_kind::Shot_flash: {
      // Only flash modes 0 and 1 make a record; mode 0 takes its picture from kind ip2 and colour
      // ip3, mode 1 from kind 33 and colour ip2.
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
      // No record is made: the request only starts the defeat sequence at phase ip1.
      defeat->active = 1;
      defeat->phase = ip1;
      defeat->frame = 0;
      break;
    case Effect_kind::Enemy_death: {
      // A dying enemy takes an emitter instead of a record; Update_emitters spawns the particles
      // from it.
      const int index = New_emitter();
      Start_emitter(index);
      emitters[index]->x = x;
      emitters[index]->y = y;
      break;
    }
    case Effect_kind::Flash_0:
    case Effect_kind::Flash_1:
    case Effect_kind::Flash_2: {
      // n is 0, 1 or 2 for the name picture 113 + n; only Flash_0 also places picture 119 at (x,
      // y).
      const int n = kind - Effect_kind::Flash_0;
      if (kind == Effect_kind::Flash_0) {
        Effect_obj& e = make(kind, x, y);
        e.graphic = Graph(119);
      }
      Effect_obj& e = make(Effect_kind::Flash_name, W * 0.5f, Area().y2 - 25);
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(113 + n);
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
      e.scale = 20.0f;
      e.graphic = Graph(110 + n);
      // iparam is the name's lifetime for Calc_kind.
      e.iparam = ip1;
      e.dparam1 = n;
      break;
    }
    case Effect_kind::Barrier_hit: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Add;
      e.alpha = 200;
      e.scale = 2.0f;
      e.graphic = Graph(825 + ip2);
      e.iparam = ip1;
      break;
    }
    case Effect_kind::Barrier_lost:
      // Twenty shards at k · pi/10 cover the full turn, each heading and angle jittered by up to
      // pi/10 either way; the draws go heading, angle, scale, then Rand_range for iparam, whose
      // parity Calc_kind uses to pick the spin.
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
        e.scale = 1.0f + (static_cast<float>(r3) * 0.4f / 10000 - 0.2f);
        e.graphic = Graph(k % 2 == 0 ? 827 : 828);
        e.iparam = Rand_range(10);
      }
      break;
    case Effect_kind::Barrier_end: {
      Effect_obj& e = make(kind, x, y);
      e.blend = Effect_blend::Alpha;
      e.alpha = 100;
      // It starts at scale 0 and alpha 100, and Calc_kind grows it by 0.1 and 7.5 a frame on the
      // player's position until t = 20.
      e.scale = 0;
      e.graphic = Graph(825 + ip1);
      e.iparam = Rand_range(10);
      break;
    }
    case Effect_kind::Full_power:
    case Effect_kind::Extend: {
      const bool power = kind == Effect_kind::Full_power;
      // The two banners differ only in start x and picture; Calc_kind holds them still from t = 14
      // to t = 64.
      Effect_obj& e = make(kind, power ? -100.0f : -90.0f, 100);
      e.speed = 20;
      e.graphic = Graph(power ? 879 : 880);
      break;
    }
    case Effect_kind::Item_line: {
      Effect_obj& e = make(kind, W * 0.5f, 100);
      e.blend = Effect_blend::Alpha;
      e.graphic = Graph(881);
      break;
    }
    case Effect_kind::Smoke_pair:
      for (int k = 0; k < 2; ++k) {
        Effect_obj& e = make(kind, x, y);
        const int r = RandomUpTo(10000);
        // The angle spans -2pi..2pi; variant k makes the two puffs spin opposite ways.
        e.angle = r * 12.566370614356 / 10000 - 6.283185307178;
        e.moving = 1;
        e.heading = p1;
        e.blend = Effect_blend::Alpha;
        e.alpha = 150;
        e.scale = 0.2f;
        e.variant = k;
        e.graphic = Graph(883);
      }
      break;
    case Effect_kind::Smoke_band_a:
    case Effect_kind::Smoke_band_b: {
      // Positions spread 50 pixels past each field edge around the centre: with W = 400, x runs
      // from -50 to 450. The falling band is then moved one field height up.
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
        e.graphic = Graph(883);
        if (falling) {
          e.speed = 5;
          e.heading = kHalf_pi;
          // Falling smoke alternates its spin direction with k.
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
      e.graphic = Graph(883);
      break;
    }
    case Effect_kind::Sun_shine:
      for (int k = 0; k < 40; ++k) {
        // First batch: 40 rays moving at heading pi, each 0.25 slower and 1/30 smaller than the
        // last, so k = 39 starts at scale 0.2.
        const int dy = Rand_range(15);
        Effect_obj& e = make(kind, x, y + dy);
        e.scale = 1.5 - k / 30.0;
        e.moving = 1;
        e.heading = kPi;
        e.speed = static_cast<float>(Rand_range(5) + 10) - 0.25f * k;
        e.blend = Effect_blend::Add;
        e.graphic = Graph(884);
      }
      for (int k = 0; k < 40; ++k) {
        const int r1 = RandomUpTo(10000);
        // The second batch is not moving; its y offset (-15..15, truncated) and its speed come
        // from two direct draws in that order.
        Effect_obj& e = make(kind, x, y + static_cast<int>(r1 * 30 / 10000.0 - 15));
        e.scale = 1.5 - k / 30.0;
        e.blend = Effect_blend::Add;
        const int r2 = RandomUpTo(10000);
        e.speed = (static_cast<float>(r2) * 10 / 10000 - 5) + 10 - 0.25f * k;
        e.graphic = Graph(884);
      }
      break;
    case Effect_kind::Heat_lines: {
      static const int kColours[3][3] = {{255, 55, 55}, {55, 55, 255}, {255, 55, 255}};
      Effect_obj& e = make(kind, x, y);
      e.angle = p1 + kHalf_pi;
      e.moving = 1;
      e.heading = p1;
      e.blend = Effect_blend::Flicker;
      // Variant 3 is half as bright; only variants 0 to 2 set a colour, so variant 3 keeps the
      // fresh record's tint values with tinting on.
      e.alpha = ip3 == 3 ? 5 : 10;
      e.speed = static_cast<float>(p2);
      e.graphic = Graph(885);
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
      e.scale = static_cast<float>(p2);
      e.blend = Effect_blend::Alpha;
      e.alpha = static_cast<float>(p3);
      e.graphic = Graph(886);
      break;
    }
    case Effect_kind::Gravity_b: {
      Effect_obj& e = make(kind, x, y);
      e.angle = p1;
      e.scale = 50;
      e.blend = Effect_blend::Alpha;
      e.speed = 0.3f;
      e.graphic = Graph(887);
      break;
    }
    case Effect_kind::Gauge_extend: {
      Effect_obj& e = make(kind, x, y);
      e.angle = Rand_range_d(kTwo_pi);
      e.moving = 1;
      e.heading = Rand_range_d(kTwo_pi);
      // dparam holds the offset to (p1, p2), which Calc_kind covers a hundredth at a time.
      e.dparam1 = p1 - x;
      e.dparam2 = p2 - y;
      e.iparam = Rand_range(5);
      e.blend = Effect_blend::Add;
      e.alpha = 200;
      // variant is the parity of Rand_range(10000) and picks the spin direction.
      e.variant = Rand_range(10000) % 2;
      e.graphic = Graph(888);
      break;
    }
    case Effect_kind::Snow: {
      // Scale, picture, variant and speed are drawn once and shared by the three copies; only the
      // angle is drawn per copy.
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
        e.graphic = Graph(898 + g);
        // Each copy trails 15 pixels higher and starts with a negative age equal to the frames
        // speed sp needs to cover that lag: sp 1.5 gives -10 and -20.
        e.age = copy == 0 ? 0 : static_cast<int>(-15.0f * copy / sp);
        e.scale = s - 0.1 * copy;
        e.alpha = -30.0f * copy;
      }
      break;
    }
    default:
      break;  // 16 and 17 are handled with 15; every other kind is refused before this
  }
}

// t is the age the caller passes; each case calls Free_effect only as its last step, when its
// timeline ends.
void Effect_main::Calc_kind(int index, int kind, int t) {
  Effect_obj& e = Get(index);
  const float W = field_w, H = field_h;
  switch (kind) {
    case Effect_kind::Boss_name:
      // 4.25 × 60 = 255: the name fades in over 60 frames and fades out again from t = 300, freed
      // at 360.
      if (t < 60) e.alpha += 4.25;
      if (t >= 300) e.alpha -= 4.25;
      if (t >= 360) Free_effect(index);
      break;
    case Effect_kind::Spell_cutin:
      Calc_spell_cutin(index);
      break;
    case Effect_kind::Stage_frame_a:
      // A fast entry for 10 frames, a slow drift of 0.5, -0.25 until t = 200, then the fast exit;
      // this piece is freed at 300, while Stage_frame_b lasts one frame more.
      if (t >= 10 && t < 200) {
        e.vx = 0.5f;
        e.vy = -0.25f;
      }
      if (t >= 200) {
        e.vx = 14;
        e.vy = -7;
      }
      if (t >= 300) Free_effect(index);
      break;
    case Effect_kind::Stage_frame_b:
      if (t >= 10 && t < 200) e.speed = 0.5f;
      if (t >= 200) e.speed = 14;
      if (t > 300) Free_effect(index);
      break;
    case Effect_kind::Stage_title:
      // 9.2 × 25 = 230: the title fades in over t 10 to 34, holds at 230, and fades back to 0 by t
      // 94.
      if (t >= 10 && t < 35) {
        e.speed = 0.5f;
        e.alpha += 9.2;
      }
      if (t >= 35 && t < 70) e.alpha = 230;
      if (t >= 70 && t < 95) e.alpha -= 9.2;
      if (t > 100) Free_effect(index);
      break;
    case Effect_kind::Stage_subtitle:
      if (t >= 70 && t < 95) {
        e.speed = 0.5f;
        e.alpha += 9.2;
      }
      if (t >= 95 && t < 175) e.alpha = 230;
      if (t >= 175 && t < 195) e.alpha -= 9.2;
      if (t > 200) Free_effect(index);
      break;
    case Effect_kind::Stage_text:
      if (t < 50) e.alpha += 5.1;
      // It fades in over 50 frames (5.1 × 50 = 255) and out over the last 50 before iparam.
      if (t >= e.iparam - 50) e.alpha -= 5.1;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Music_title:
      // Alpha is set rather than stepped: t = 20 gives 102, t = 280 gives 102, and t = 300 gives
      // 0.
      if (t < 50) e.alpha = 5.1 * t;
      if (t >= 250) e.alpha = 255 - 5.1 * (t - 250);
      if (t > 300) Free_effect(index);
      break;
    case Effect_kind::Bullet_erase:
      // Steps through pictures 104, 105 and 106 at t 10, 20 and 30 and ends at 40; Enter_kind has
      // no case for this kind, so its first picture comes from whoever made the record.
      if (t == 10) e.graphic = Graph(104);
      if (t == 20) e.graphic = Graph(105);
      if (t == 30) e.graphic = Graph(106);
      if (t >= 40) Free_effect(index);
      break;
    case Effect_kind::Warning: {
      const float p = static_cast<float>(e.dparam1);
      const int r = RandomUpTo(10000);
      // One draw per frame sets alpha anywhere from 200 to 300.
      e.alpha = 250 + (static_cast<float>(r) * 100 / 10000 - 50);
      if (t < 10) e.scale += p / 10;
      if (t >= 10 && t < 50) {
        // 1.2566 is 2pi/5, a five-frame sine: when t % 10 is 8 or 9 the scale swings by a fifth of
        // p, otherwise by a hundredth; with p = 2 and t = 18 it is about 1.76.
        const double wave = std::sin(1.2566370614356 * t);
        e.scale = (t % 10 == 8 || t % 10 == 9) ? p + wave * p / 5 : p + wave * p / 100;
      }
      if (t >= 50) Free_effect(index);
      break;
    }
    case Effect_kind::Shot_flash:
      if (e.mode == 0 || e.mode == 1) {
        // Mode 0 brightens by 10 from 150 and mode 1 by 15 from 50, while both shrink from 4.0 by
        // 0.3 a frame, to 1.0 after ten frames.
        e.alpha += e.mode == 0 ? 10 : 15;
        e.scale -= 0.3;
        if (t >= 10) Free_effect(index);
      } else if (e.mode != 2) {
        // Mode 2 is accepted and left unchanged; any other mode prints a debug message each frame.
        PrintDebugText(L"ショットエフェの種類が異常です");
      }
      break;
    case Effect_kind::Boss_defeat:
      if (e.mode == 0) {
        // The modes follow Update_defeat: 0 for sparks and phase-1 flashes, 1 for the phase-2
        // flash, 2 for petals.
        if (t > 5) e.alpha -= 15;
        e.scale += 0.2;
        if (t >= 30) Free_effect(index);
      } else if (e.mode == 1) {
        e.alpha -= 2;
        e.scale += 1.0;
        if (t >= 100) Free_effect(index);
      } else if (e.mode == 2) {
        e.angle += 0.12566370614356;
        e.speed += 0.1;
        e.scale += 0.03;
        // 155 - 3.4444444 × 45 brings a petal's alpha to about 0 as it is freed.
        e.alpha -= 3.4444444;
        if (t >= 45) Free_effect(index);
      }
      break;
    case Effect_kind::Enemy_death:
    case Effect_kind::Enemy_death_b:
      e.age += 1;  // these age two frames per frame
      e.scale += kind == Effect_kind::Enemy_death ? 0.1 : 0.3;
      if (t > 5) e.alpha -= 30;
      if (t > 20) Free_effect(index);
      break;
    case Effect_kind::Flash_0:
    case Effect_kind::Flash_1:
      // The angle is re-rolled every frame; the scale shrinks by 0.1 a frame from t = 50, and the
      // record is freed only on the exact frame 60.
      e.angle = Rand_range_d(kTwo_pi);
      if (t >= 50) e.scale -= 0.1;
      if (t == 60) Free_effect(index);
      break;
    case Effect_kind::Flash_name:
      if (t < 10) e.alpha += 25.5;
      // With Enter_kind's iparam of 100, it fades in by 25.5 for 10 frames and out by 8.5 from t =
      // 70, 255 each way.
      if (t >= e.iparam - 30) e.alpha -= 8.5;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Bomb_0:
      // Tiles pick up the heading and speed Draw_special stored when it made them, then drift left
      // and downward as vx and vy change by 0.13 and 0.1 each frame.
      if (t == 0) {
        e.heading = e.dparam1;
        e.speed = static_cast<float>(e.dparam2);
      }
      if (t >= 0) {
        e.vx -= 0.13;
        e.vy += 0.1;
        // The fade per frame is three quarters of the speed, truncated: speed 4 loses 3, while
        // speed 2 loses only 1 and is still visible when freed at t = 190.
        e.alpha -= static_cast<float>(static_cast<int>(e.dparam2 * 3 * 0.25));
      }
      if (t == 190) Free_effect(index);
      break;
    case Effect_kind::Bomb_name:
      // 20 - 30 × 0.6333333 leaves the name at scale 1.0 after 30 frames, while alpha climbs 5.1 a
      // frame for 50.
      if (t < 30) e.scale -= 0.6333333;
      if (t < 50) e.alpha += 5.1;
      if (t >= e.iparam - 50) e.alpha -= 5.1;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Barrier_hit:
      if (t % 2 == 0) {
        // Every second frame it turns by pi/10 plus a random amount and takes a new scale between
        // 1.0 and 2.0.
        e.angle += Rand_range_d(0.15707963267945) + 0.3141592653589;
        const int r = RandomUpTo(10000);
        e.scale = 1.5f + (static_cast<float>(r) / 10000 - 0.5f);
      }
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Barrier_lost:
      // The parity of iparam picks the direction: the angle turns by pi/50 and the heading by
      // pi/150 the other way, so each shard curves; by t = 50 it has lost 0.6 scale and 150 alpha.
      if (e.iparam % 2 == 0) {
        e.angle += 0.06283185307178;
        e.heading -= 0.020943951023926665;
      } else {
        e.angle -= 0.06283185307178;
        e.heading += 0.020943951023926665;
      }
      e.scale -= 0.012;
      e.alpha -= 3;
      if (t >= 50) Free_effect(index);
      break;
    case Effect_kind::Barrier_end:
      if (player_pos) {
        e.x = player_pos->x;
        e.y = player_pos->y;
      }
      e.scale += 0.1;
      e.alpha += 7.5;
      e.angle += 0.6283185307178;
      // The sound plays at t = 16 and at t = 20, the second time on the frame the record is freed.
      if (t >= 16 && t % 4 == 0) Sound_control::Get_instance().Play_se(Se_id::J_barrier_on, 255);
      if (t >= 20) Free_effect(index);
      break;
    case Effect_kind::Full_power:
    case Effect_kind::Extend:
      if (t == 14) e.speed = 0;
      if (t == 64) e.speed = 20;
      if (t >= 150) Free_effect(index);
      break;
    case Effect_kind::Item_line: {
      const int phase = t / 50;  // t >= 0 here: odd blocks fade out, even blocks in
      // Blocks of 50 frames alternate +4 and -4, six blocks in all, so alpha ends where it began.
      if (t >= 0 && t < 300) e.alpha += phase % 2 == 0 ? 4 : -4;
      if (t >= 300) Free_effect(index);
      break;
    }
    case Effect_kind::Smoke_pair:
      e.angle += e.variant == 0 ? 0.03141592653589 : -0.03141592653589;
      e.scale += 0.01;
      // 150 - 2 × 75 brings alpha to 0 as the record is freed at t = 75.
      e.alpha -= 2;
      if (t >= 75) Free_effect(index);
      break;
    case Effect_kind::Smoke_band_a:
      if (t < 600) {
        e.x += Rand_range(5);
        e.y += Rand_range(5);
        e.speed += 0.2;
        e.angle += e.mode == 0 ? 0.03141592653589 : -0.03141592653589;
        e.alpha += 3;
        // A particle passing 50 below the field wraps to 50 above it: with H = 460, y = 510
        // becomes -50.
        if (e.y >= H + 50) e.y -= H + 100;
      }
      if (t == 600) {
        // At t = 600 each particle heads straight away from the field centre at speed 20 until it
        // is freed at 800.
        e.heading = ::atan2f(H * 0.5f - e.y, W * 0.5f - e.x) + kPi;
        e.speed = 20;
      }
      if (t >= 800) Free_effect(index);
      break;
    case Effect_kind::Smoke_single:
      e.speed += 0.1;
      e.scale += 0.01;
      e.alpha -= 2;
      if (t >= 100) Free_effect(index);
      break;
    case Effect_kind::Smoke_band_b:
      e.x += Rand_range(5);
      e.y += Rand_range(5);
      if (t < 300) e.alpha += 0.5;
      if (t >= 300) {
        e.angle += 0.03141592653589;
        // From t = 300 the heading is re-aimed away from the field centre every frame while the
        // speed grows by 0.1.
        e.heading = ::atan2f(H * 0.5f - e.y, W * 0.5f - e.x) + kPi;
        e.speed += 0.1;
      }
      if (t >= 500) Free_effect(index);
      break;
    case Effect_kind::Sun_shine:
      // Each frame keeps 99% of the speed: 12 becomes 11.88.
      e.speed -= e.speed / 100;
      if (t <= 50) e.alpha += 1.5;
      if (t >= 150) e.alpha -= 0.7;
      if (t >= 300) Free_effect(index);
      break;
    case Effect_kind::Heat_lines:
      if (t >= 100) Free_effect(index);
      break;
    case Effect_kind::Gravity_a:
      // The record is freed on its second call, at t = 1.
      if (t >= 1) Free_effect(index);
      break;
    case Effect_kind::Gravity_b:
      if (t < 200) {
        // Over 200 frames the scale falls from 50 to about 1.05 and alpha rises to 248.75; both
        // then hold until t = 350.
        e.scale = 50 - 0.246 * t;
        e.alpha = 1.25 * t;
      }
      if (t >= 350) Free_effect(index);
      break;
    case Effect_kind::Gauge_extend: {
      const double s = e.variant == 0 ? 1.0 : -1.0;
      if (t < 100) {
        // A hundredth of the offset per frame for 100 frames lands it on (p1, p2) apart from the
        // wobble, whose size is iparam.
        e.x += e.dparam1 / 100;
        e.y += e.dparam2 / 100;
        // The wobble is an offset: its sine and cosine are rounded to float before they scale it.
        e.x += static_cast<float>(std::sin(0.06283185307178 * t)) * e.iparam;
        e.y += static_cast<float>(std::cos(0.06283185307178 * t)) * e.iparam;
        // It spins pi/20 a frame, then pi/8 a frame after t = 100, in the direction variant picks.
        e.angle += s * 0.15707963267945;
      } else {
        e.angle += s * 0.392699081698625;
      }
      if (t < 50) e.scale += 0.02;
      if (t >= 50 && t < 100) e.scale -= 0.03;
      if (t >= 100) e.scale += 0.1;
      // Alpha goes from 200 to 100 by t = 100, back to 150 by 105, and to 100 at t = 120, when the
      // record is freed.
      if (t >= 90 && t < 100) e.alpha -= 10;
      if (t >= 100 && t < 105) e.alpha += 10;
      if (t >= 105 && t < 120) e.alpha -= 3.3333333;
      if (t == 120) Free_effect(index);
      break;
    }
    case Effect_kind::Snow:
      e.angle += e.variant == 0 ? 0.052359877559816664 : -0.052359877559816664;
      // Alpha climbs 1.4 for 50 frames from each copy's start (0, -30 or -60), so the lead flake
      // reaches 70. The flake drifts sideways from t = 100, falls again from 115, fades from 150
      // and is freed at 200.
      if (t >= 0 && t <= 49) e.alpha += 1.4;
      if (t >= 150) e.alpha -= 1.4;
      // Variant 0 drifts toward heading pi and variant 1 toward 0.
      if (t == 100) e.heading = e.variant == 0 ? kPi : 0.0;
      if (t == 115) e.heading = kHalf_pi;
      if (t >= 200) Free_effect(index);
      break;
    default:
      break;
  }
}
