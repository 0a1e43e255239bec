// The effect catalogue, per-frame rules: what each record of a kind does every frame before the
// common motion step. Every random draw is one statement, in the order written here: the stored
// replays and the demonstrations depend on it.
#include <cmath>

#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/circle.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"

// Tells whether Calc_kind has per-frame work for a kind. It is false for the four listed kinds and
// for any number outside 0..Count-1.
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

// Runs one frame of a record's kind rule, with t the age the caller passes. Each rule changes
// alpha, scale, angle, speed or position, and any Free_effect call comes after that frame's
// changes.
void Effect_main::Calc_kind(int index, int kind, int t) {
  Effect_obj& e = Get(index);
  const float W = field_w, H = field_h;
  switch (kind) {
    case Effect_kind::Boss_name:
      // 60 steps of 4.25 bring alpha from 0 to 255. From frame 300 it loses 4.25 a frame and is
      // freed at 360, after 60 steps back to 0.
      if (t < 60) e.alpha += 4.25;
      if (t >= 300) e.alpha -= 4.25;
      if (t >= 360) Free_effect(index);
      break;
    case Effect_kind::Spell_cutin:
      Calc_spell_cutin(index);
      break;
    case Effect_kind::Stage_frame_a:
      // Frames 0..9 keep Enter_kind's fast velocity, frames 10..199 drift slowly, and from 200 the
      // band leaves fast; it is freed at 300.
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
      // Band b is freed one frame later than band a: t > 300 against t >= 300.
      if (t > 300) Free_effect(index);
      break;
    case Effect_kind::Stage_title:
      // 25 steps of 9.2 fade it in to 230. It holds at 230 until frame 70, then fades back to 0 by
      // frame 95 and is freed after 100.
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
      // Fades out over 20 frames only, from 230 to 46, and is freed after 200.
      if (t >= 175 && t < 195) e.alpha -= 9.2;
      if (t > 200) Free_effect(index);
      break;
    case Effect_kind::Stage_text:
      if (t < 50) e.alpha += 5.1;
      // iparam is the lifetime from Enter_kind; when it is below 100 the fade-in and fade-out
      // frames overlap.
      if (t >= e.iparam - 50) e.alpha -= 5.1;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Music_title:
      // Alpha is set from t rather than added to: t = 49 gives 249.9, t = 250 gives 255, and t =
      // 300 gives 0.
      if (t < 50) e.alpha = 5.1 * t;
      if (t >= 250) e.alpha = 255 - 5.1 * (t - 250);
      if (t > 300) Free_effect(index);
      break;
    case Effect_kind::Bullet_erase:
      if (t == 10) e.graphic = Graph(Effect_graph::Shot_vanish + 1);
      if (t == 20) e.graphic = Graph(Effect_graph::Shot_vanish + 2);
      if (t == 30) e.graphic = Graph(Effect_graph::Shot_vanish + 3);
      if (t >= 40) Free_effect(index);
      break;
    case Effect_kind::Warning: {
      const float p = static_cast<float>(e.dparam1);
      // One draw a frame puts alpha at 250 ± 50, before scale is handled.
      const int r = RandomUpTo(10000);
      e.alpha = 250 + (static_cast<float>(r) * 100 / 10000 - 50);
      if (t < 10) e.scale += p / 10;
      if (t >= 10 && t < 50) {
        // The sine repeats every 5 frames. On ages ending in 8 or 9 the swing is p/5; otherwise it
        // is p/100.
        const double wave = std::sin(1.2566370614356 * t);
        e.scale = (t % 10 == 8 || t % 10 == 9) ? p + wave * p / 5 : p + wave * p / 100;
      }
      if (t >= 50) Free_effect(index);
      break;
    }
    case Effect_kind::Shot_flash:
      // Mode 2 records are left unchanged; any other mode prints a debug message each frame.
      if (e.mode == 0 || e.mode == 1) {
        e.alpha += e.mode == 0 ? 10 : 15;
        e.scale -= 0.3;
        if (t >= 10) Free_effect(index);
      } else if (e.mode != 2) {
        PrintDebugText(L"ショットエフェの種類が異常です");
      }
      break;
    case Effect_kind::Boss_defeat:
      // Mode 0 fades 15 a frame after frame 5 and is freed at 30. Mode 1 loses 2 a frame for 100
      // frames. Mode 2 spins and speeds up for 45 frames, losing 3.4444444 each frame, about 155
      // in all.
      if (e.mode == 0) {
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
      // A fresh random rotation every frame, one draw per record.
      e.angle = Rand_range_d(kTwo_pi);
      if (t >= 50) e.scale -= 0.1;
      if (t == 60) Free_effect(index);
      break;
    case Effect_kind::Flash_name:
      if (t < 10) e.alpha += 25.5;
      // With iparam 100 this fades in to 255 over 10 frames, then from frame 70 drops 8.5 a frame
      // to 0 at 100.
      if (t >= e.iparam - 30) e.alpha -= 8.5;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Bomb_0:
      if (t == 0) {
        // At age 0 the heading and speed come from dparam1 and dparam2; after that vx and vy are
        // changed directly. Alpha falls by a truncated 0.75*dparam2 each frame, so dparam2 = 6
        // gives 4.
        e.heading = e.dparam1;
        e.speed = static_cast<float>(e.dparam2);
      }
      if (t >= 0) {
        e.vx -= 0.13;
        e.vy += 0.1;
        e.alpha -= static_cast<float>(static_cast<int>(e.dparam2 * 3 * 0.25));
      }
      if (t == 190) Free_effect(index);
      break;
    case Effect_kind::Bomb_name:
      // From Enter_kind's scale of 20, 30 steps of 0.6333333 land at 1.000001.
      if (t < 30) e.scale -= 0.6333333;
      if (t < 50) e.alpha += 5.1;
      if (t >= e.iparam - 50) e.alpha -= 5.1;
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Barrier_hit:
      if (t % 2 == 0) {
        // Every second frame the record turns 0.314 plus up to 0.157 at random, then redraws its
        // scale between 1.0 (r = 0) and 1.5 (r = 5000). Two draws, angle first.
        e.angle += Rand_range_d(0.15707963267945) + 0.3141592653589;
        const int r = RandomUpTo(10000);
        e.scale = 1.5f + (static_cast<float>(r) / 10000 - 0.5f);
      }
      if (t >= e.iparam) Free_effect(index);
      break;
    case Effect_kind::Barrier_lost:
      // The parity of iparam picks the spin direction. heading turns the opposite way at a third
      // of the angle's rate.
      if (e.iparam % 2 == 0) {
        e.angle += 0.06283185307178;
        e.heading -= 0.020943951023926665;
      } else {
        e.angle -= 0.06283185307178;
        e.heading += 0.020943951023926665;
      }
      // Over 50 frames, scale loses 0.6 and alpha loses 150 of its 255.
      e.scale -= 0.012;
      e.alpha -= 3;
      if (t >= 50) Free_effect(index);
      break;
    case Effect_kind::Barrier_end:
      // The record follows the player only while player_pos is non-null; otherwise it stays where
      // it was made.
      if (player_pos) {
        e.x = player_pos->x;
        e.y = player_pos->y;
      }
      e.scale += 0.1;
      e.alpha += 7.5;
      e.angle += 0.6283185307178;
      // The sound plays at ages 16 and 20, and age 20 also frees the record.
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
      // t = 60 is block 1, so alpha falls by 4. The six 50-frame blocks up to frame 300 leave a
      // net change of zero.
      const int phase = t / 50;  // t >= 0 here: odd blocks fade out, even blocks in
      if (t >= 0 && t < 300) e.alpha += phase % 2 == 0 ? 4 : -4;
      if (t >= 300) Free_effect(index);
      break;
    }
    case Effect_kind::Smoke_pair:
      e.angle += e.variant == 0 ? 0.03141592653589 : -0.03141592653589;
      e.scale += 0.01;
      e.alpha -= 2;
      if (t >= 75) Free_effect(index);
      break;
    case Effect_kind::Smoke_band_a:
      if (t < 600) {
        // Random jitter on both axes each frame, x drawn first. A puff at or below H + 50 jumps up
        // by H + 100, so it stays between -50 and H + 50.
        e.x += Rand_range(5);
        e.y += Rand_range(5);
        e.speed += 0.2;
        e.angle += e.mode == 0 ? 0.03141592653589 : -0.03141592653589;
        e.alpha += 3;
        if (e.y >= H + 50) e.y -= H + 100;
      }
      if (t == 600) {
        // At frame 600 the heading becomes the direction toward the field centre plus kPi, and
        // speed rises to 20.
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
      // 300 steps of 0.5 add 150 to alpha.
      if (t < 300) e.alpha += 0.5;
      if (t >= 300) {
        e.angle += 0.03141592653589;
        // From frame 300 the heading is recomputed every frame, so it keeps pointing away from the
        // centre while the speed grows.
        e.heading = ::atan2f(H * 0.5f - e.y, W * 0.5f - e.x) + kPi;
        e.speed += 0.1;
      }
      if (t >= 500) Free_effect(index);
      break;
    case Effect_kind::Sun_shine:
      // Speed loses 1% a frame: 10 becomes about 3.66 after 100 frames.
      e.speed -= e.speed / 100;
      if (t <= 50) e.alpha += 1.5;
      if (t >= 150) e.alpha -= 0.7;
      if (t >= 300) Free_effect(index);
      break;
    case Effect_kind::Heat_lines:
      if (t >= 100) Free_effect(index);
      break;
    case Effect_kind::Gravity_a:
      // The record lives only at age 0 and is freed once t reaches 1.
      if (t >= 1) Free_effect(index);
      break;
    case Effect_kind::Gravity_b:
      if (t < 200) {
        // At t = 100 this gives scale 25.4 and alpha 125; from 200 on, both keep their last values
        // until the record is freed at 350.
        e.scale = 50 - 0.246 * t;
        e.alpha = 1.25 * t;
      }
      if (t >= 350) Free_effect(index);
      break;
    case Effect_kind::Gauge_extend: {
      const double s = e.variant == 0 ? 1.0 : -1.0;
      if (t < 100) {
        // 100 steps of a hundredth cover the whole offset to the target.
        e.x += e.dparam1 / 100;
        e.y += e.dparam2 / 100;
        // The wobble is an offset: its sine and cosine are rounded to float before they scale it.
        e.x += static_cast<float>(std::sin(0.06283185307178 * t)) * e.iparam;
        e.y += static_cast<float>(std::cos(0.06283185307178 * t)) * e.iparam;
        e.angle += s * 0.15707963267945;
      } else {
        e.angle += s * 0.392699081698625;
      }
      // Scale gains 1.0 over frames 0..49, loses 1.5 over frames 50..99, then grows 0.1 a frame.
      if (t < 50) e.scale += 0.02;
      if (t >= 50 && t < 100) e.scale -= 0.03;
      if (t >= 100) e.scale += 0.1;
      // Alpha 200 dips to 100 by frame 100, rises to 150 by 105, then loses about 50 over 15
      // frames before the record is freed at 120.
      if (t >= 90 && t < 100) e.alpha -= 10;
      if (t >= 100 && t < 105) e.alpha += 10;
      if (t >= 105 && t < 120) e.alpha -= 3.3333333;
      if (t == 120) Free_effect(index);
      break;
    }
    case Effect_kind::Snow:
      e.angle += e.variant == 0 ? 0.052359877559816664 : -0.052359877559816664;
      // 50 steps of 1.4 add 70, so the snow copies that started at 0, -30 and -60 end their
      // fade-in at 70, 40 and 10.
      if (t >= 0 && t <= 49) e.alpha += 1.4;
      if (t >= 150) e.alpha -= 1.4;
      // At frame 100 the heading becomes kPi or 0 by variant, and 15 frames later it returns to
      // kHalf_pi.
      if (t == 100) e.heading = e.variant == 0 ? kPi : 0.0;
      if (t == 115) e.heading = kHalf_pi;
      if (t >= 200) Free_effect(index);
      break;
    default:
      break;
  }
}
