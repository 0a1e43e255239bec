/*
 * Builds a new scene for each scene id and hands ownership to the caller. Scenes that take
 * arguments read them from the run parameters at construction, so a scene must set those values
 * before it asks for the change; the staff roll, for example, sets rank_entry before changing to
 * the ranking.
 */
#include "game/scene_table.h"

#include "frontend/char_sel.h"
#include "frontend/config.h"
#include "frontend/ed_main.h"
#include "frontend/menu.h"
#include "frontend/music_room.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "frontend/secret_mode.h"
#include "frontend/staff_main.h"
#include "shell/exit_scene.h"
#include "shell/first_load.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/game.h"
#include "stage/item_main.h"

std::unique_ptr<Task> Make_scene(Scene_id id, SceneMgr& manager) {
  // The run parameters are built by their first user, here only for the scenes that take arguments
  // from them: their constructor draws a random number, which must not come before the boot scene's.
  auto set = []() -> const STG_set& { return STG_set::Get_instance(); };
  switch (id) {
    case Scene_id::First_Load:
      // The boot scene gets a callback that loads the effects and the items.
      return std::make_unique<First_Load>(&manager, [] {
        Effect_main::Get_instance().Load();
        Item_main::Get_instance().Load();
      });
    case Scene_id::Menu: return std::make_unique<Menu>(&manager);
    case Scene_id::Char_sel: return std::make_unique<Char_sel>(&manager);
    case Scene_id::Game: return std::make_unique<Game>(&manager);
    case Scene_id::ReplayRoom: return std::make_unique<ReplayRoom>(&manager, set().replay_room_mode);
    case Scene_id::Music_room: return std::make_unique<Music_room>(&manager);
    // rank_entry becomes the ranking's result_mode argument.
    case Scene_id::Result: return std::make_unique<Result>(&manager, set().rank_entry);
    case Scene_id::Config: return std::make_unique<Config>(&manager);
    case Scene_id::ED_main: return std::make_unique<ED_main>(&manager, set().ending, set().continued);
    case Scene_id::STAFF_main: return std::make_unique<STAFF_main>(&manager);
    case Scene_id::Secret_mode: return std::make_unique<Secret_mode>(&manager);
    case Scene_id::Exit: return std::make_unique<Exit>(&manager);
    case Scene_id::None: break;
  }
  // None, or any value outside the cases above, yields no scene.
  return nullptr;
}
