#pragma once
// Stand-in selection screen: Z starts the run with a seed from the date, X goes back.
#include <cstdint>

#include "frontend/stand_in_scene.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

class Char_sel : public Stand_in_scene {
 public:
  explicit Char_sel(ISceneChanger* changer)
      : Stand_in_scene(changer, L"Char_sel", {L"Z: start the run", L"X: back to the menu"}) {}

  void Update() override {
    if (Pressed(Key_id::Shot)) {
      DateTimeRecord d;
      ReadLocalDateTime(&d);
      // (year*month*day*hour*minute*second)^2, wrapping in 32 bits.
      const uint32_t p = uint32_t(d.year) * uint32_t(d.month) * uint32_t(d.day) * uint32_t(d.hour) *
                         uint32_t(d.minute) * uint32_t(d.second);
      STG_set& set = STG_set::Get_instance();
      set.seed = static_cast<int32_t>(p * p);
      set.stage = set.extra ? 7 : 1;
      changer->ChangeScene(Scene_id::Game);
    } else if (Pressed(Key_id::Bomb)) {
      changer->ChangeScene(Scene_id::Menu);
    }
  }
};
