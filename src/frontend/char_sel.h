#pragma once
// Stand-in selection screen: Z starts the run with a seed from the date, X goes back.
#include "frontend/stand_in_scene.h"
#include "platform/time_random.h"
#include "shell/stg_set.h"

class Char_sel : public Stand_in_scene {
 public:
  explicit Char_sel(ISceneChanger* changer)
      : Stand_in_scene(changer, L"Char_sel", {L"Z: start the run", L"X: back to the menu"}) {}

  void Update() override {
    if (Pressed(Key_id::Shot)) {
      STG_set& set = STG_set::Get_instance();
      // The run parameters must fit the road chosen in the menu: a demonstration may have left an
      // extra-stage difficulty behind, and the extra stage has difficulties of its own.
      if (set.extra && (set.difficulty < 4 || set.difficulty > 6)) set.difficulty = 4;
      if (!set.extra && (set.difficulty < 0 || set.difficulty > 3)) set.difficulty = 3;
      if (set.character < 0 || set.character > 2) set.character = 0;
      set.assist_mode = false;
      set.stage = set.extra ? 7 : 1;
      DateTimeRecord d;
      ReadLocalDateTime(&d);
      set.seed = Date_seed(d);
      changer->ChangeScene(Scene_id::Game);
    } else if (Pressed(Key_id::Bomb)) {
      changer->ChangeScene(Scene_id::Menu);
    }
  }
};
