#pragma once
// The run parameters handed from the selection screens to the game and the results handed on from
// the game, plus the two symmetric random offsets every part of a run draws with.
#include <cstdint>

#include "platform/time_random.h"
#include "shell/singleton.h"

// The replay room's modes (STG_set::replay_room_mode).
namespace Replay_room_mode {
enum Value : int32_t {
  Browse = 0,   // from the title menu: watch a saved replay
  Save = 1,     // after a recorded run: offer to save it
  No_save = 2,  // after a run that cannot be saved
};
}  // namespace Replay_room_mode

class STG_set : public Singleton<STG_set> {
  friend class Singleton<STG_set>;
  friend class STG_set_test;

 public:
  int32_t difficulty = 3;
  int32_t character = 0;
  int32_t stage = 1;
  int32_t seed = 0;  // the run seeds the generator with it once at its start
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
  int32_t rank_stage = 0;  // 0 all clear, 8 extra cleared, else the stage reached
  int32_t replay_room_mode = 0;
  bool clear_main = false;
  bool clear_top = false;
  bool clear_extra = false;

  // The ranking score: a tenth under the assist mode (truncated toward zero).
  void Set_result_score(int32_t score);

 private:
  STG_set();
};

// A new run's seed: the square of the product of the date's six fields, wrapping in 32 bits. A seed
// of 0 would leave the generator all zero (every draw 0), so it is replaced by a non-zero value
// that still changes every second. The selection screen and the restart both seed runs with this.
int32_t Date_seed(const DateTimeRecord& date);

// The seed STG_set starts with, from the date and one draw r of RandomUpTo(10000); 0 is replaced
// as in Date_seed.
int32_t Start_seed(const DateTimeRecord& date, int r);

// A value in [-x, x] from one draw of RandomUpTo(10000).
double Rand_range_d(double x);
// A value in [-a, a], truncated toward zero, from one draw of RandomUpTo(10000). Not uniform: -a and
// a come only from the draws 0 and 10000.
int Rand_range(int a);
// The same two for a given draw r.
double Rand_range_d_of(int r, double x);
int Rand_range_of(int r, int a);

// A double truncated toward zero into int32; values beyond the range give INT32_MIN, as the
// processor's own truncating conversion does.
int32_t Truncate_to_int32(double value);
