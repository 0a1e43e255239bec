// The end of a run: what it hands to the scene that follows (the replay room after a practice run,
// the ranking after a lost run, the ending or the ranking after a won one) through STG_set.
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/stg_set.h"
#include "stage/stg_main.h"

void STG_main::End_run() {
  if (practice) {
    End_practice();
  } else {
    Hand_over(false);
  }
}

void STG_main::End_practice() {
  STG_set& set = STG_set::Get_instance();
  set.ending = character;
  set.rank_entry = false;
  const int32_t score = player->player.score;
  // The run's values index the table: a value it does not have saves nothing.
  if (character >= 0 && character < 3 && difficulty >= 0 && difficulty < 7 && stage >= 0 && stage < 10) {
    int32_t& best = SAVE_dat::Get_instance().data.practice_best[character][difficulty][stage];
    if (score >= best) {
      best = score;
      SAVE_dat::Get_instance().Save();
    }
  }
  game_state = GAME_state::To_replay_room;
}

void STG_main::Hand_over(bool won) {
  STG_set& set = STG_set::Get_instance();
  set.ending = character;
  set.rank_character = character;
  set.rank_difficulty = difficulty;
  set.Set_result_score(player->player.score);
  set.rank_stage = stage;
  set.rank_entry = true;
  game_state = GAME_state::To_result;
  if (!won) return;
  // The ranking stores a cleared run as stage 0, a cleared extra stage as 8.
  if (stage == 6) set.rank_stage = 0;
  if (stage == 7) set.rank_stage = 8;
  if (extra) {
    set.clear_extra = true;
    return;
  }
  game_state = GAME_state::To_ending;
  if (Replay_main::Get_instance().recording && !continued) {
    set.clear_main = true;
    if (difficulty == 3) set.clear_top = true;
  }
}
