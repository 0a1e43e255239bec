#pragma once
// A tour played pass by pass on the real scene table and the headless kit, from a reset of
// everything a scene reads: the kit, the random generator, the sound manager, the save image and
// files, the frame loop's clear flag, the replay slots and demonstrations, the run settings, the date
// and the fps meter. The keys come from the tour, blind. After every pass it notes the variants
// shown; at every change of scene, every kTour_checkpoint_passes passes and at the last pass it takes a
// checkpoint: the state hash and the hashes of what was drawn and asked to be heard since the
// checkpoint before.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/gzip_file.h"
#include "e2e/pass_records.h"
#include "e2e/tour_file.h"
#include "e2e/tour_state.h"
#include "e2e/tour_variants.h"
#include "platform/files.h"
#include "shell/disk_file.h"
#include "shell/fps_main.h"
#include "shell/game_spd.h"
#include "shell/keyboard.h"
#include "shell/load_main.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"
#include "stage/run_managers.h"
#include "support/fresh_clear_screen.h"
#include "support/scene_fixture.h"
#include "support/scene_harness.h"

constexpr int kTour_checkpoint_passes = 50;

struct Tour_outcome {
  std::vector<Tour_checkpoint> checks;
  std::map<std::string, int> reached;  // variant, first pass
  int passes = 0;
};

inline std::optional<Scene_id> Tour_scene_id(const std::string& name) {
  static const char* const names[] = {"First_Load", "Menu",      "Char_sel",   "Game",        "ReplayRoom", "Music_room",
                                      "Result",     "Config",    "ED_main",    "STAFF_main",  "Secret_mode"};
  for (int i = 0; i < static_cast<int>(std::size(names)); ++i)
    if (name == names[i]) return static_cast<Scene_id>(i);
  return std::nullopt;
}

// The settings a tour may set, by name.
inline int32_t* Tour_setting(const std::string& field) {
  STG_set& s = STG_set::Get_instance();
  static_assert(sizeof(bool) == 1);
  const std::map<std::string, int32_t*> ints = {
      {"difficulty", &s.difficulty}, {"character", &s.character}, {"stage", &s.stage}, {"seed", &s.seed},
      {"ending", &s.ending}, {"rank_character", &s.rank_character}, {"rank_difficulty", &s.rank_difficulty},
      {"rank_score", &s.rank_score}, {"rank_stage", &s.rank_stage}, {"replay_room_mode", &s.replay_room_mode}};
  const auto it = ints.find(field);
  return it == ints.end() ? nullptr : it->second;
}
inline bool* Tour_flag(const std::string& field) {
  STG_set& s = STG_set::Get_instance();
  const std::map<std::string, bool*> flags = {
      {"extra", &s.extra}, {"practice", &s.practice}, {"replay_play", &s.replay_play},
      {"replay_record", &s.replay_record}, {"demo", &s.demo}, {"assist_mode", &s.assist_mode},
      {"continued", &s.continued}, {"rank_entry", &s.rank_entry}, {"clear_main", &s.clear_main},
      {"clear_top", &s.clear_top}, {"clear_extra", &s.clear_extra}};
  const auto it = flags.find(field);
  return it == flags.end() ? nullptr : it->second;
}

class Tour_player {
 public:
  // Plays in the current folder, which holds the sample data and a "dat" folder of its own.
  // `replays_dir` holds the stored replays a tour puts in slots and demonstrations.
  explicit Tour_player(std::string replays_dir) : replays_dir_(std::move(replays_dir)) {}

  // The whole tour; `why` says what kept it from starting, or that its own checks printed. With
  // `dump`, what passes first..last recorded is written to it as text, exactly as the hashes take it.
  Tour_outcome Play(const Tour& tour, std::string& why, std::ostream* dump = nullptr, int first = 0, int last = 0) {
    Tour_outcome out;
    const std::optional<Scene_id> start = Tour_scene_id(tour.start);
    if (!start) {
      why = "no scene named " + tour.start;
      return out;
    }
    const bool boot = *start == Scene_id::First_Load;
    if (!Reset(tour, boot, why)) return out;
    Pass_records records(boot ? 0 : Draw_record_hash::Meter_font());
    SeedRandom(tour.seed);
    records.Start(true);  // the harness switches the draw record on for each pass itself
    harness_ = std::make_unique<Scene_harness>(*start, true);
    Scene_harness& h = *harness_;
    Tour_variants variants;
    Tour_state_hash state;
    const int passes = tour.Passes();
    size_t built = 0;
    std::string scene = tour.start;
    int pass = 0;
    for (const Tour_keys& k : tour.keys) {
      std::vector<int> keys;
      for (char c : k.keys) keys.push_back(Tour_key_code(c));
      for (int i = 0; i < k.passes && h.loop_on; ++i) {
        ++pass;
        bool held = false;
        for (const auto& [from, to] : tour.holds) held = held || (pass >= from && pass <= to);
        headless::HoldLoads(held);
        h.pad = k.pad;
        h.Pass(keys, true);
        if (!held) headless::CompleteLoads();
        const bool dumped = dump && pass >= first && pass <= last;
        if (dumped) *dump << "pass " << pass << "\n";
        records.Take_pass(dumped ? dump : nullptr);
        const Task* now = h.manager->scene.get();
        const bool entered = h.built.size() != built;
        built = h.built.size();
        scene = Tour_scene_name(now);
        // The tour's own checks must print nothing: the next pass's draws would take the line.
        const size_t lines = headless::DebugLines().size();
        variants.Take({now, scene, entered}, pass);

        if (entered || pass % kTour_checkpoint_passes == 0 || pass == passes || !h.loop_on) {
          out.checks.push_back({pass, scene, state.Of(now), records.draws.value(), records.sounds.value()});
          records.Restart();
        }
        if (headless::DebugLines().size() != lines && why.empty())
          why = "its own checks put a line on the debug text at pass " + std::to_string(pass) + ": \"" +
                NarrowToUtf8(headless::DebugLines().back()) + "\"";
      }
    }
    out.passes = pass;
    out.reached = variants.first_pass();
    records.Stop();
    headless::HoldLoads(false);
    harness_.reset();
    return out;
  }

 private:
  bool Reset(const Tour& tour, bool boot, std::string& why) {
    namespace fs = std::filesystem;
    harness_.reset();
    Clear_run_managers();
    if (Sound_control* sound = Sound_control::If_built()) sound->Reset();  // frees its sounds while the kit runs
    if (KitIsRunning()) ShutdownKit();
    headless::Reset();
    if (StartupKit() != 0) {
      why = "the kit does not start";
      return false;
    }
    headless::LogCalls(false);
    headless::SetDate(tour.date);
    // The files a scene reads or writes, as the tour has them.
    std::error_code ec;
    for (const char* dir : {SAVE_dat::kSave_dir, "replay_dat", "dat/demo_dat"}) {
      fs::remove_all(dir, ec);
      fs::create_directories(dir);
    }
    for (const auto& [slot, name] : tour.slots)
      if (!Put(name, Replay_main::Slot_path(slot), why)) return false;
    for (const auto& [n, name] : tour.demos)
      if (!Put(name, Replay_main::Demo_path(n), why)) return false;
    SAVE_dat& save = SAVE_dat::Get_instance();
    save.Init();
    Fresh_clear_screen();
    uint8_t bytes[kSave_image_size];
    Save_image_to_bytes(save.data, bytes);
    for (const auto& [offset, patch] : tour.save) {
      if (offset < 0 || offset + patch.size() > kSave_image_size) {
        why = "a save line outside the save image";
        return false;
      }
      std::copy(patch.begin(), patch.end(), bytes + offset);
    }
    Save_image_from_bytes(bytes, save.data);
    Test_run_settings(STG_set::Get_instance());
    for (const auto& [field, value] : tour.settings) {
      if (int32_t* i = Tour_setting(field)) {
        *i = value;
      } else if (bool* b = Tour_flag(field)) {
        *b = value != 0;
      } else {
        why = "no run setting named " + field;
        return false;
      }
    }
    Replay_main& replay = Replay_main::Get_instance();
    replay.recording = replay.playing = false;
    replay.index = 0;
    replay.record.clear();
    replay.header = Replay_header{};
    Game_spd::Get_instance().Reset();
    Keyboard& keyboard = Keyboard::Get_instance();
    std::fill(std::begin(keyboard.held), std::end(keyboard.held), 0);
    std::fill(std::begin(keyboard.released), std::end(keyboard.released), 0);
    Controller::Get_instance().Init();
    Controller::Get_instance().replay_frame = 0;
    Sound_control::Get_instance().Reset();  // again for the save image's master volumes: it frees nothing now
    Fps_main& fps = Fps_main::Get_instance();
    fps.start_time = fps.count = 0;
    fps.fps = 0;
    fps.font = 0;
    if (!boot) {
      // What the boot loads for the whole game, loaded as it does.
      Load_Main::Get_instance().Load_bullet_graph();
      Effect_main::Get_instance().Load();
      Item_main::Get_instance().Load();
      Sound_control::Get_instance().Load_se();
    }
    return true;
  }

  bool Put(const std::string& name, const std::string& path, std::string& why) const {
    const auto bytes = Read_gzip_file(replays_dir_ + "/" + name + ".tnd.gz");
    if (!bytes || !Write_disk_file(path, bytes->data(), bytes->size())) {
      why = "stored replay " + name + " cannot be put at " + path;
      return false;
    }
    return true;
  }

  std::string replays_dir_;
  std::unique_ptr<Scene_harness> harness_;
};

// Where a playback leaves the stored tour, in one line naming the tour, the scene, the pass, which
// of state, draws or sounds differs and the last equal checkpoint; a change of state first, as the
// stored replays report a change of play before one of drawing. A checkpoint only one of them takes
// is a change of state at its pass. Then a listed variant the playback does not reach, or first
// reaches at another pass than stored. Empty when they agree. `from` and `to` get the passes after
// the last equal checkpoint up to the first that differs (0 for a variant).
inline std::string Tour_difference(const Tour& stored, const Tour_outcome& played, int& from, int& to) {
  // The checkpoints by pass: the stored one and the played one.
  std::map<int, std::pair<const Tour_checkpoint*, const Tour_checkpoint*>> at;
  for (const Tour_checkpoint& c : stored.checks) at[c.pass].first = &c;
  for (const Tour_checkpoint& c : played.checks) at[c.pass].second = &c;
  const auto line = [&](const Tour_checkpoint& c, const std::string& what, const Tour_checkpoint* equal) {
    std::ostringstream out;
    out << "tour " << stored.name << ": the " << what << " first at pass " << c.pass << " in scene " << c.scene;
    if (equal)
      out << " (last equal checkpoint: pass " << equal->pass << " in scene " << equal->scene << ")";
    else
      out << " (no checkpoint before it is equal)";
    from = equal ? equal->pass + 1 : 1;
    to = c.pass;
    return out.str();
  };
  const Tour_checkpoint* equal = nullptr;
  for (const auto& [pass, both] : at) {
    const auto [s, p] = both;
    if (!p) return line(*s, "state differs (the playback takes no checkpoint there)", equal);
    if (!s) return line(*p, "state differs (the playback takes a checkpoint the file does not hold)", equal);
    if (p->scene != s->scene) return line(*s, "state differs (the playback is in scene " + p->scene + ")", equal);
    if (p->state != s->state) return line(*s, "state differs", equal);
    equal = s;
  }
  equal = nullptr;
  for (const auto& [pass, both] : at) {
    const auto [s, p] = both;
    const bool draws = p->draws != s->draws, sounds = p->sounds != s->sounds;
    if (draws || sounds) return line(*s, draws && sounds ? "draws and sounds differ" : draws ? "draws differ" : "sounds differ", equal);
    equal = s;
  }
  from = to = 0;
  for (const auto& [variant, pass] : stored.reach) {
    const auto it = played.reached.find(variant);
    const std::string was = "(stored: first at pass " + std::to_string(pass) + ")";
    if (it == played.reached.end()) return "tour " + stored.name + ": " + variant + " is not reached " + was;
    if (it->second != pass)
      return "tour " + stored.name + ": " + variant + " is first reached at pass " + std::to_string(it->second) + " " +
             was;
  }
  return {};
}
