/*
 * Resets each shared manager that has been built and detaches the effect pool from the run's field
 * rectangle; managers not yet built stay unbuilt.
 */
#include "stage/run_managers.h"

#include "shell/game_spd.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/item_main.h"
#include "stage/screen_impact.h"

void Clear_run_managers() {
  if (Item_main* items = Item_main::If_built()) items->Reset();
  if (Effect_main* effects = Effect_main::If_built()) {
    effects->Reset();
    effects->play_rect = nullptr;
  }
  if (SCREEN_IMPACT* shake = SCREEN_IMPACT::If_built()) shake->Stop();
  if (FLASH_SCREEN* flash = FLASH_SCREEN::If_built()) flash->Stop();
  if (Game_spd* speed = Game_spd::If_built()) speed->Reset();
}
