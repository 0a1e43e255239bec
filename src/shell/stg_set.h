#pragma once
// Stand-in until the run-parameter manager lands: the fields the scene table and the menu read.
#include <cstdint>

#include "shell/singleton.h"

class STG_set : public Singleton<STG_set> {
  friend class Singleton<STG_set>;

 public:
  int32_t difficulty = 3;
  int32_t character = 0;
  int32_t stage = 1;
  int32_t seed = 1;
  bool extra = false;
  bool practice = false;
  bool replay_play = false;
  bool replay_record = true;
  bool demo = false;
  bool assist_mode = false;
  int32_t ending = 0;
  bool continued = false;
  bool rank_entry = false;
  int32_t rank_character = 0;
  int32_t rank_difficulty = 0;
  int32_t rank_score = 0;
  int32_t rank_stage = 0;
  int32_t replay_room_mode = 0;
  bool clear_main = false;
  bool clear_top = false;
  bool clear_extra = false;

 private:
  STG_set() = default;
};
