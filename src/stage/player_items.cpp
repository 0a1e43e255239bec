// What each item gives the ship when it is taken.
#include <algorithm>

#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "stage/player_control.h"

// Applies the item, checks the score extend, then clamps power to 500 and sounds each hundred
// crossed.
void Player_control::Take_item(int kind) {
  Player_obj& p = player;
  Sound_control& sound = Sound_control::Get_instance();
  const int power_before = p.power;
  // Point items count toward both the stage total and the run total.
  auto points = [&p](int n) {
    p.point_count += n;
    p.point_items += n;
  };
  switch (kind) {
    case Item_kind::None:
      PrintDebugText(L"ITEM_ERROR");
      break;
    case Item_kind::Power:
    case Item_kind::Power_big: {
      sound.Play_se(Se_id::Item_00, 255);
      const bool big = kind == Item_kind::Power_big;
      // Power may overshoot here, since the clamp below caps it, and at 500 power items turn into
      // point items and score instead.
      if (p.power < 500) {
        p.power += big ? 50 : 2;
      } else {
        points(big ? 5 : 1);
        p.score += big ? 500 : 100;
      }
      break;
    }
    case Item_kind::Point:
    case Item_kind::Point_big:
      sound.Play_se(Se_id::Item_00, 255);
      points(kind == Item_kind::Point ? 1 : 5);
      p.score += 500;
      break;
    case Item_kind::Bomb:
      sound.Play_se(Se_id::Item_00, 255);
      p.bombs += 1;
      p.score += 100000;
      break;
    case Item_kind::Life:
      sound.Play_se(Se_id::Extend, 255);
      Effect_main::Get_instance().Enter(Effect_kind::Extend, 0.0f, 0.0f, 0.0, 0.0, 0.0);
      p.lives += 1;
      p.score += 1000000;
      extend_flag = 1;
      break;
    // This item has no sound of its own, so the threshold loop plays them, and at 500 already it
    // plays nothing.
    case Item_kind::Full_power:
      p.power += 500;
      p.score += 10000;
      break;
    case Item_kind::Star:
      sound.Play_se(Se_id::Item_00, 255);
      p.score += star_value;
      star_timer = 0;
      Add_popup(p.pos.x, p.pos.y + 20.0f, star_value);
      // The pop-up shows the old value, and the next star is worth 5 more, up to 1000.
      star_value = std::min(star_value + 5, 1000);
      break;
    default:
      PrintDebugText(L"ＩＴＥＭ　ＥＲＲＯＲ");
      break;
  }
  if (kind != Item_kind::Star && !all_clear) Check_extend();

  if (p.power > 500) p.power = 500;
  if (p.power <= power_before) return;
  // For example, 480 plus a big item is 530, clamped to 500, so only 500 is crossed and the
  // full-power effect and flag follow; Full_power taken from 0 crosses all five, giving four
  // power-up sounds and then full power.
  for (int threshold = 100; threshold <= 500; threshold += 100) {
    if (power_before >= threshold || p.power < threshold) continue;
    if (threshold < 500) {
      sound.Play_se(Se_id::Power_up, 255);
    } else {
      Effect_main::Get_instance().Enter(Effect_kind::Full_power, 0.0f, 0.0f, 0.0, 0.0, 0.0);
      sound.Play_se(Se_id::Full_power, 255);
      full_power_flag = 1;
    }
  }
}
