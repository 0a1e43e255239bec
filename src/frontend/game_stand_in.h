/*
 * Ends a run on a key press and routes it the way a finished run goes. Pause, or Shot or Bomb
 * during a replay or demonstration, stops playback and returns to the menu. Otherwise Shot clears
 * the run and Bomb loses it. A practice run goes to the replay room; any other run fills the
 * ranking entry, and a main-game clear plays the character's ending while every other outcome goes
 * to Result.
 */
#pragma once
// Stand-in game scene: ends the run by key and sends it down the road a real run takes.
#include "frontend/stand_in_scene.h"
#include "shell/replay_main.h"
#include "shell/stg_set.h"

class Game : public Stand_in_scene {
 public:
  explicit Game(ISceneChanger* changer)
      : Stand_in_scene(changer, L"Game", {L"Z: clear the run", L"X: lose the run", L"Esc: back to the menu"}) {}

  void Update() override {
    STG_set& set = STG_set::Get_instance();
    Replay_main& replay = Replay_main::Get_instance();
    if (Pressed(Key_id::Pause) || ((set.replay_play || set.demo) && (Pressed(Key_id::Shot) || Pressed(Key_id::Bomb)))) {
      replay.playing = false;
      set.demo = false;
      changer->ChangeScene(Scene_id::Menu);
      return;
    }
    const bool cleared = Pressed(Key_id::Shot);
    if (!cleared && !Pressed(Key_id::Bomb)) return;
    set.replay_room_mode = set.replay_record ? 1 : 2;
    if (set.practice) {
      changer->ChangeScene(Scene_id::ReplayRoom);
      return;
    }
    set.rank_entry = true;
    set.rank_character = set.character;
    set.rank_difficulty = set.difficulty;
    // The ranking stage is 8 for a cleared extra run, 0 for a cleared main game, and otherwise the
    // stage the run was lost on.
    set.rank_stage = cleared ? (set.extra ? 8 : 0) : set.stage;
    if (cleared && !set.extra) {
      set.ending = set.character;
      changer->ChangeScene(Scene_id::ED_main);
    } else {
      changer->ChangeScene(Scene_id::Result);
    }
  }
};
