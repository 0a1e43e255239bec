#pragma once
// The scenes and variants a tour can be asked to show, each by a name and a test of what runs after
// a pass ("menu.item3": the title menu's list with the cursor on item 3). A tour lists those it
// must reach; its check fails when one is not.
#include <algorithm>
#include <functional>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "e2e/tour_state.h"
#include "shell/disk_file.h"
#include "shell/replay_main.h"

class Tour_variants {
 public:
  // What the tests see after a pass.
  struct View {
    const Task* scene;
    const std::string& name;
    bool entered;  // the scene is new on this pass
  };

  // Made before the first pass, on the scene the tour starts at.
  Tour_variants() {
    const Save_image& start = SAVE_dat::Get_instance().data;
    start_bgm_volume_ = start.bgm_volume;
    // A tour that starts in the configuration enters it with the volume it has now.
    visit_volume_ = volume_before_ = Sound_control::Get_instance().bgm_volume;
    Add("boot.loading", [](const View& v) { return Is<First_Load>(v, [](const First_Load& f) { return f.frame >= 2; }); });
    // A run's loading screen over more than one pass (loads held).
    Add("run.loading", [this](const View& v) {
      loading_passes_ = Is<Game>(v, [](const Game& g) { return !g.ready; }) ? loading_passes_ + 1 : 0;
      return loading_passes_ >= 2;
    });
    Add("menu.opening", [](const View& v) {
      return Is<Menu>(v, [](const Menu& m) { return m.intro_active && m.intro_frame >= 300; });
    });
    for (int i = 0; i < Menu::kItems; ++i)
      Add("menu.item" + std::to_string(i), [i](const View& v) {
        return Is<Menu>(v, [i](const Menu& m) { return !m.intro_active && !m.fading && m.cursor == i; });
      });
    Add("menu.ranking", [](const View& v) {
      return Is<Result>(v, [](const Result& r) { return r.mode == 0 && r.fade_state == 2; });
    });
    // A first start: the extra stage and the later characters still locked.
    Add("menu.extra_locked", [](const View& v) {
      return !Save().extra_open && Is<Menu>(v, [](const Menu& m) { return !m.intro_active && m.cursor == 1; });
    });
    Add("menu.ranking_locked", [](const View& v) {
      return !Save().char1_open && Is<Result>(v, [](const Result& r) { return r.mode == 0 && r.fade_state == 2; });
    });
    Add("select.character_locked", [](const View& v) {
      return !Save().char1_open && Select(v, false, Char_sel::kCharacter, -1);
    });
    for (int stage = 1; stage <= 3; ++stage)
      Add("menu.demo.stage" + std::to_string(stage), [stage](const View& v) {
        const STG_set& set = STG_set::Get_instance();
        return set.demo && set.stage == stage &&
               Is<Game>(v, [](const Game& g) { return g.ready && g.run && g.run->run_frame >= 60; });
      });

    Add("select.assist", [](const View& v) { return Select(v, false, Char_sel::kOption, -1); });
    Add("select.assist_on", [](const View& v) {
      return Is<Char_sel>(v, [](const Char_sel& c) { return !c.fading && c.stage == Char_sel::kOption && c.option; });
    });
    for (int d = 0; d < 4; ++d)
      Add("select.difficulty" + std::to_string(d),
          [d](const View& v) { return Select(v, false, Char_sel::kDifficulty, d); });
    for (int c = 0; c < 3; ++c)
      Add("select.character" + std::to_string(c),
          [c](const View& v) { return Select(v, false, Char_sel::kCharacter, c); });
    Add("select.practice_stage", [](const View& v) { return Select(v, false, Char_sel::kPractice_stage, -1); });
    Add("select.extra_difficulty", [](const View& v) { return Select(v, true, Char_sel::kDifficulty, -1); });
    Add("select.extra_character", [](const View& v) { return Select(v, true, Char_sel::kCharacter, -1); });

    for (int row = 0; row < 4; ++row)
      Add("config.row" + std::to_string(row), [row](const View& v) {
        return Is<Config>(v, [row](const Config& c) {
          return c.fade_state == Config::kNo_fade && c.screen == Config::kMain && c.cursor == row;
        });
      });
    for (int row = 0; row < 6; ++row)
      Add("config.keys.row" + std::to_string(row), [row](const View& v) {
        return Is<Config>(v, [row](const Config& c) { return c.screen == Config::kKeys && c.key_cursor == row; });
      });
    Add("config.key_changed", [](const View& v) {
      const int32_t* keys = Save().key_config;
      return Is<Config>(v, [](const Config& c) { return c.screen == Config::kKeys; }) &&
             !std::equal(keys, keys + 16, kDefault_key_config);
    });
    // The music volume moved off the value it had before the pass that entered the scene, and back.
    Add("config.changed", [this](const View& v) {
      if (v.entered && dynamic_cast<const Config*>(v.scene)) visit_volume_ = volume_before_;
      return dynamic_cast<const Config*>(v.scene) && Sound_control::Get_instance().bgm_volume != visit_volume_;
    });
    Add("config.undone", [this](const View& v) {
      return dynamic_cast<const Config*>(v.scene) && Sound_control::Get_instance().bgm_volume == visit_volume_;
    }, "config.changed");
    // A changed volume is what the configuration shows when it opens again, and what the save file
    // holds once it has closed (the whole file, read alone).
    Add("config.kept", [this](const View& v) {
      return v.entered && dynamic_cast<const Config*>(v.scene) &&
             Sound_control::Get_instance().bgm_volume != start_bgm_volume_;
    }, "config.saved");
    Add("config.saved", [this](const View& v) {
      if (!v.entered || dynamic_cast<const Config*>(v.scene)) return false;
      const std::optional<Save_image> on_disk = Saved_image();
      return on_disk && on_disk->bgm_volume != start_bgm_volume_ && on_disk->bgm_volume == Save().bgm_volume;
    }, "config.changed");

    Add("replays.list", [](const View& v) {
      return Is<ReplayRoom>(v, [](const ReplayRoom& r) {
        bool any = false;
        for (const Replay_slot_info& s : r.slots) any = any || s.exists;
        return r.mode == Replay_room_mode::Browse && !r.fading && any;
      });
    });
    Add("replays.save_ask", [](const View& v) { return Saving(v, ReplayRoom::kAsk); });
    Add("replays.save_slot", [](const View& v) { return Saving(v, ReplayRoom::kChoose_slot); });
    Add("replays.overwrite", [](const View& v) { return Saving(v, ReplayRoom::kConfirm_overwrite); });
    Add("replays.name", [](const View& v) {
      return Is<ReplayRoom>(v, [](const ReplayRoom& r) { return r.save_step == ReplayRoom::kEnter_name && r.name.length > 0; });
    });
    Add("replays.playback", [](const View& v) {
      const STG_set& set = STG_set::Get_instance();
      return set.replay_play && !set.demo &&
             Is<Game>(v, [](const Game& g) { return g.ready && g.run && g.run->run_frame >= 60; });
    });

    for (int t = 0; t < Music_room::kTracks; ++t)
      Add("music.track" + std::to_string(t), [t](const View& v) {
        return Is<Music_room>(v, [t](const Music_room& m) {
          return m.shown_track == t && !m.unheard_panel && m.panel_alpha == 255;
        });
      });
    Add("music.unheard", [](const View& v) {
      return Is<Music_room>(v, [](const Music_room& m) { return m.unheard_panel && m.panel_alpha == 255; });
    });

    const std::pair<const char*, int> unlocks[] = {{"unlock.main_clear", Secret_mode::Main_clear},
                                                   {"unlock.top_clear", Secret_mode::Top_clear},
                                                   {"unlock.char1_open", Secret_mode::Char1_open},
                                                   {"unlock.char2_open", Secret_mode::Char2_open}};
    for (const auto& [name, a] : unlocks)
      Add(name, [a = a](const View& v) {
        return Is<Secret_mode>(v, [a](const Secret_mode& s) { return s.announcement == a && s.frame >= 120; });
      });

    for (int c = 0; c < 3; ++c)
      for (bool continued : {false, true}) {
        const std::string ending = "ending.character" + std::to_string(c) + (continued ? ".continued" : "");
        Add(ending, [c, continued](const View& v) {
          return Is<ED_main>(v, [c, continued](const ED_main& e) {
            return e.ending == c && e.continued == continued && e.frame >= ED_main::kTalk_start + 60;
          });
        });
        // The last row of this ending's own script (after the dialogue started over at frame 300),
        // with its text on screen, before the dialogue closes.
        Add(ending + ".last_row", [c, continued](const View& v) {
          return Is<ED_main>(v, [c, continued](const ED_main& e) {
            const Talk_main* t = e.talk.get();
            return e.ending == c && e.continued == continued && e.frame > ED_main::kTalk_start && t &&
                   t->character == c && t->number == (continued ? 1 : 0) && t->active && t->last_row > 0 &&
                   t->row == t->last_row && t->reveal_row == t->row && t->reveal[0] > 0;
          });
        });
      }
    Add("staff_roll", [](const View& v) { return Is<STAFF_main>(v, [](const STAFF_main& s) { return s.next_text >= 2; }); });
    Add("ranking.name_entry", [](const View& v) {
      return Is<Result>(v, [](const Result& r) { return r.mode == 1 && r.screen == 1 && r.grid.length > 0; });
    });

    Add("run.pause", [](const View& v) { return In_run(v, GAME_state::Pause); });
    Add("run.game_over", [](const View& v) {
      return In_run(v, GAME_state::Game_over) && STG_set::Get_instance().practice;
    });
    Add("run.continue", [](const View& v) {
      return In_run(v, GAME_state::Game_over) && !STG_set::Get_instance().practice && !STG_set::Get_instance().extra;
    });
    Add("run.continued", [](const View& v) {
      return In_run(v, GAME_state::Play) && STG_set::Get_instance().continued;
    });
  }

  // A variant, by its name and test; one that `needs` another is tested only once that one is
  // reached, and after it, so that both can be reached on the same pass.
  void Add(const std::string& name, std::function<bool(const View&)> test, const std::string& needs = "") {
    tests_[name] = {std::move(test), needs};
    order_.clear();
  }

  // Notes every variant shown after pass `pass`.
  void Take(const View& v, int pass) {
    if (order_.empty()) Order();
    for (const auto* entry : order_) {
      const auto& [name, t] = *entry;
      if (!Reached(name) && (t.needs.empty() || Reached(t.needs)) && t.test(v)) first_pass_[name] = pass;
    }
    volume_before_ = Sound_control::Get_instance().bgm_volume;
  }
  bool Reached(const std::string& name) const { return first_pass_.count(name) != 0; }
  bool Known(const std::string& name) const { return tests_.count(name) != 0; }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& [name, test] : tests_) names.push_back(name);
    return names;
  }
  const std::map<std::string, int>& first_pass() const { return first_pass_; }

 private:
  struct Test {
    std::function<bool(const View&)> test;
    std::string needs;  // a variant reached first, or empty
  };

  // The tests in the order Take runs them: each after the one it needs.
  void Order() {
    std::set<std::string> placed;
    const std::function<void(const std::string&)> place = [&](const std::string& name) {
      const auto it = tests_.find(name);
      if (it == tests_.end() || !placed.insert(name).second) return;
      if (!it->second.needs.empty()) place(it->second.needs);
      order_.push_back(&*it);
    };
    for (const auto& [name, t] : tests_) place(name);
  }

  // The save file decoded alone, from an empty image: nothing unless it holds a whole image. Read
  // without the game's loader, which lays a short file over the image in memory and can put a line
  // on the debug text: a test of what a pass shows must not change what it shows.
  static std::optional<Save_image> Saved_image() {
    std::ifstream file(SAVE_dat::kSave_path, std::ios::binary);
    uint8_t bytes[kSave_image_size + 1];
    file.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    if (file.gcount() != static_cast<std::streamsize>(kSave_image_size)) return std::nullopt;
    Scramble_head(bytes, kSave_image_size, static_cast<uint8_t>(SAVE_dat::Get_instance().scramble));
    Save_image image;
    Save_image_from_bytes(bytes, image);
    return image;
  }

  static const Save_image& Save() { return SAVE_dat::Get_instance().data; }
  template <class S, class F>
  static bool Is(const View& v, F f) {
    const S* s = dynamic_cast<const S*>(v.scene);
    return s && f(*s);
  }
  static bool Select(const View& v, bool extra, int stage, int cursor) {
    return STG_set::Get_instance().extra == extra && Is<Char_sel>(v, [stage, cursor](const Char_sel& c) {
             const int at = stage == Char_sel::kDifficulty ? c.diff_cursor : c.char_cursor;
             return !c.fading && c.stage == stage && (cursor < 0 || at == cursor);
           });
  }
  static bool Saving(const View& v, int step) {
    return Is<ReplayRoom>(v, [step](const ReplayRoom& r) {
      return r.mode == Replay_room_mode::Save && !r.fading && r.save_step == step;
    });
  }
  static bool In_run(const View& v, int state) {
    return Is<Game>(v, [state](const Game& g) { return g.ready && g.run && g.run->game_state == state; });
  }

  std::map<std::string, Test> tests_;
  std::vector<const std::pair<const std::string, Test>*> order_;
  std::map<std::string, int> first_pass_;
  int start_bgm_volume_ = 0, visit_volume_ = 0, volume_before_ = 0, loading_passes_ = 0;
};
