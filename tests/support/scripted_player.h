#pragma once
// The scripted player of whole runs and the hand that keeps it alive, shared by the whole-run tests
// and the heaviest-frames benchmark (no test framework here).
//
// The player fires in bursts, weaves along the bottom of the field and bombs when the ship is hit.
// It cannot live through every pattern, so the hand keeps it alive: before every pass, live and in
// playback alike, a run below two lives gets them back (not during the all clear, which turns lives
// into points). Boss phases the shots do not finish end on their timers, so every run reaches its end
// whatever the patterns do.
#include <vector>

#include "platform/input.h"
#include "stage/game_state.h"
#include "stage/stg_main.h"

// The run's keys on a pass while a run plays.
inline std::vector<int> Scripted_player_keys(const STG_main& run, int pass) {
  switch (run.game_state) {
    case GAME_state::Talk:
      return pass % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{};
    case GAME_state::Next_stage:
      return {kKeyZ};
    default:
      break;
  }
  std::vector<int> keys;
  // Bursts: the shot key goes down again and again (the all clear waits for a press).
  if (pass % 24 < 20) keys.push_back(kKeyZ);
  if (run.player->player.state == Player_state::Hit && pass % 2 == 0) keys.push_back(kKeyX);
  keys.push_back((pass / 60) % 2 ? kKeyRight : kKeyLeft);
  return keys;
}

// The hand on the run, the same live and in playback.
inline void Keep_alive(STG_main& run) {
  Player_obj& p = run.player->player;
  if (!run.all_clear && p.lives < 2) p.lives = 2;
}
