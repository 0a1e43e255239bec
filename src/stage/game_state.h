#pragma once
// The run's state. 4 is no state: a run that holds it reports an error every frame.
namespace GAME_state {
enum : int {
  Pause = 1,
  Play = 2,
  Talk = 3,
  Next_stage = 5,
  Restart = 6,
  Game_over = 7,
  To_ending = 8,
  To_title = 9,
  To_result = 10,
  To_replay_room = 11,
  To_exit = 12,
};
// The states in which a frame of play runs (and is recorded or played back).
inline bool Is_play_frame(int state) { return state == Play || state == Talk; }
}  // namespace GAME_state
