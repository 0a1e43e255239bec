#pragma once
// A tour's state after a pass, as one number: which scene runs, the save image in memory, the run
// settings, the master volumes and key map the configuration changes, what of the music a player
// hears later (the track a resume plays, which tracks play and the delayed starts pending), and
// the running scene's cursors and choices (its public members); in a run, the run's state hash and
// its menus' cursors. Frame counters of the scenes stay out: what a scene draws is the draw hash's
// to check.
#include <string>
#include <type_traits>

#include "e2e/word_hash.h"
#include "frontend/char_sel.h"
#include "frontend/config.h"
#include "frontend/ed_main.h"
#include "frontend/menu.h"
#include "frontend/music_room.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "frontend/secret_mode.h"
#include "frontend/staff_main.h"
#include "shell/controller.h"
#include "shell/exit_scene.h"
#include "shell/first_load.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/game.h"
#include "stage/run_harness.h"

// The name of the scene a task is (the Scene_id's), "none" for another.
inline std::string Tour_scene_name(const Task* scene) {
  if (dynamic_cast<const First_Load*>(scene)) return "First_Load";
  if (dynamic_cast<const Menu*>(scene)) return "Menu";
  if (dynamic_cast<const Char_sel*>(scene)) return "Char_sel";
  if (dynamic_cast<const Game*>(scene)) return "Game";
  if (dynamic_cast<const ReplayRoom*>(scene)) return "ReplayRoom";
  if (dynamic_cast<const Music_room*>(scene)) return "Music_room";
  if (dynamic_cast<const Result*>(scene)) return "Result";
  if (dynamic_cast<const Config*>(scene)) return "Config";
  if (dynamic_cast<const ED_main*>(scene)) return "ED_main";
  if (dynamic_cast<const STAFF_main*>(scene)) return "STAFF_main";
  if (dynamic_cast<const Secret_mode*>(scene)) return "Secret_mode";
  if (dynamic_cast<const Exit*>(scene)) return "Exit";
  return "none";
}

class Tour_state_hash : public Word_hash {
 public:
  uint64_t Of(const Task* scene) {
    Restart();
    Text(Tour_scene_name(scene));
    uint8_t save[kSave_image_size];
    Save_image_to_bytes(SAVE_dat::Get_instance().data, save);
    for (size_t i = 0; i + 8 <= kSave_image_size; i += 8) Bits(Load8(save + i));
    const STG_set& s = STG_set::Get_instance();
    Ints(s.difficulty, s.character, s.stage, s.seed, s.extra, s.practice, s.replay_play, s.replay_record, s.demo,
         s.assist_mode, s.ending, s.continued, s.rank_entry, s.rank_character, s.rank_difficulty, s.rank_score,
         s.rank_stage, s.replay_room_mode, s.clear_main, s.clear_top, s.clear_extra);
    const Sound_control& sound = Sound_control::Get_instance();
    Ints(sound.bgm_volume, sound.se_volume, sound.current_bgm);
    for (const Bgm_record& b : sound.bgm) Ints(b.playing, b.delayed, b.delay);
    for (int button : Controller::Get_instance().map) Ints(button);
    Fold();
    Scene(scene);
    Fold();
    return value();
  }

 private:
  static uint64_t Load8(const uint8_t* p) {
    uint64_t w = 0;
    for (int i = 7; i >= 0; --i) w = w << 8 | p[i];
    return w;
  }
  template <class... T>
  void Ints(T... v) {
    (Word(static_cast<uint64_t>(static_cast<int64_t>(v))), ...);
  }
  void Grid(const Name_grid& g) {
    Ints(g.length, g.column, g.row);
    for (int32_t c : g.codes) Ints(c);
  }

  void Scene(const Task* scene) {
    if (const auto* m = dynamic_cast<const Menu*>(scene)) {
      Ints(m->cursor, m->intro_active, m->fading);
    } else if (const auto* c = dynamic_cast<const Char_sel*>(scene)) {
      Ints(c->stage, c->option, c->diff_cursor, c->char_cursor, c->stage_cursor, c->diff_count, c->fade_kind,
           c->fading);
    } else if (const auto* g = dynamic_cast<const Config*>(scene)) {
      Ints(g->cursor, g->key_cursor, g->screen, g->fade_state, g->flag_invincible, g->flag_infinite_lives,
           g->flag_dot);
    } else if (const auto* r = dynamic_cast<const ReplayRoom*>(scene)) {
      Ints(r->cursor, r->mode, r->save_step, r->ask_choice, r->overwrite_choice, r->next_scene, r->fading);
      Grid(r->name);
      for (const Replay_slot_info& slot : r->slots) Ints(slot.exists, slot.score, slot.stage, slot.character);
    } else if (const auto* u = dynamic_cast<const Music_room*>(scene)) {
      Ints(u->cursor, u->shown_track, u->unheard_panel, u->fade_state);
      for (bool h : u->heard) Ints(h);
    } else if (const auto* t = dynamic_cast<const Result*>(scene)) {
      Ints(t->mode, t->screen, t->page_difficulty, t->page_character, t->entry_rank, t->placed, t->fade_state);
      Grid(t->grid);
    } else if (const auto* e = dynamic_cast<const ED_main*>(scene)) {
      Ints(e->ending, e->continued, e->talk ? e->talk->row : -1);
    } else if (const auto* f = dynamic_cast<const STAFF_main*>(scene)) {
      Ints(f->timeline, f->next_text);
    } else if (const auto* x = dynamic_cast<const Secret_mode*>(scene)) {
      Ints(x->announcement, x->fading, x->fade_kind);
    } else if (const auto* p = dynamic_cast<const Game*>(scene)) {
      Ints(p->ready);
      if (const STG_main* run = p->run.get()) {
        Ints(run->game_state, run->pause_cursor, run->pause_mode, run->confirm_cursor, run->gameover_cursor,
             run->gameover_mode, run->continued);
        if (p->ready) Bits(Run_state_hash(*run));
      }
    }
  }
};
