#pragma once
// Whole runs as a player has them, from the title menu through the selection, the stages, the
// ending, the staff roll, the name entry and the replay room back to the title menu, on the real
// scene table and the headless kit; then the run's replay loaded from its slot and played back.
//
// The scripted player and the hand that keeps it alive are in support/scripted_player.h.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <limits>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "e2e/pass_records.h"
#include "e2e/shattered_field.h"
#include "e2e/kit_handle_counts.h"
#include "frontend/char_sel.h"
#include "frontend/menu.h"
#include "frontend/replay_room.h"
#include "frontend/result.h"
#include "frontend/staff_main.h"
#include "platform/input.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "support/scene_fixture.h"
#include "support/scripted_player.h"

// A stored replay's run is compared at every play frame that is a multiple of this, and at its last.
constexpr int kCheckpoint_play_frames = 500;

// The title menu's items a run starts from.
enum class Title_item : int { Start = 0, Extra = 1, Practice = 2 };

// What a recording or a playback ended with.
struct Run_outcome {
  std::map<int, uint64_t> hashes;  // per play frame
  // Per play frame of a playback that hashes its draws and sounds: every draw (sound call) of the
  // passes after the stretch of the last multiple of kCheckpoint_play_frames, up to the pass that
  // runs the next play frame; the last play frame's holds every pass to the end of the run.
  std::map<int, uint64_t> draws, sounds;
  int score = 0, stage = 0, last_frame = -1;
  int passes = 0;
  bool ended = false;  // handed over; false for a run stopped at a frame limit
  double seconds = 0, cpu_seconds = 0;  // wall time, and the process's processor time
  std::vector<Scene_id> road;  // the scenes after the title menu, recording only
  std::vector<int> stage_starts;  // the play frame each stage after the first began on
  int shattered_field_passes = 0;  // passes that drew the extra stage's shattered field
};

// Wall and processor time from the moment it is made (a loaded machine stretches the first only).
class Run_clock {
 public:
  void Stop(Run_outcome& out) const {
    out.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_).count();
    out.cpu_seconds = static_cast<double>(std::clock() - cpu_) / CLOCKS_PER_SEC;
  }

 private:
  std::chrono::steady_clock::time_point wall_ = std::chrono::steady_clock::now();
  std::clock_t cpu_ = std::clock();
};

// Every character, its clears and every practice stage open, as after a few games.
inline void Open_everything(Save_image& save) {
  save.char1_open = save.char2_open = 1;
  save.extra_open = 1;
  for (uint8_t& c : save.char_clear) c = 1;
  for (auto& by_character : save.stage_open)
    for (auto& by_difficulty : by_character)
      for (uint8_t& s : by_difficulty) s = 1;
}

class FullRunTest : public SceneTest {
 protected:
  // The title menu left alone this long has ended its intro by itself and not yet started a
  // demonstration: it is where the handle counts are compared.
  static constexpr int kSettle_passes = 400;
  // A bound on any one run's passes, far above what a run takes, so that a run stuck somewhere
  // fails instead of hanging.
  static constexpr int kMax_passes = 2000000;

  void SetUp() override {
    SceneTest::SetUp();
    headless::LogCalls(false);  // a whole game would grow the call log by millions of entries
  }

  // One pass of the road after a run: Shot pressed on every other pass (held through the staff
  // roll), and in the two name entries a move onto "A" first.
  void Road_pass(Scene_harness& h) {
    if (h.Scene<STAFF_main>()) {
      h.Pass({kKeyZ});
      return;
    }
    const Result* r = h.Scene<Result>();
    const ReplayRoom* room = h.Scene<ReplayRoom>();
    bool& named = r ? ranking_name_ : replay_name_;
    if (!named && ((r && r->fade_state == 2 && r->screen == 1) || (room && room->save_step == ReplayRoom::kEnter_name))) {
      named = true;
      h.Tap(kKeyDown);
      h.Tap(kKeyRight);
      return;
    }
    h.Pass(h.passes % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{});
  }

  // Taps each key of a script in the selection ('D' down, 'R' right, 'Z' shot).
  static void Tap_keys(Scene_harness& h, const std::string& script) {
    for (char k : script) h.Tap(k == 'D' ? kKeyDown : k == 'R' ? kKeyRight : kKeyZ);
  }

  // From the title menu as it first shows, through the item and the selection's keys, a whole run
  // and the road after it, back to the title menu; the handle counts there must be the ones the
  // title menu first showed with.
  Run_outcome Record_from_title(Title_item item, const std::string& selection_keys) {
    Run_outcome out;
    ranking_name_ = replay_name_ = false;
    Scene_harness& h = Make_scene_harness(Scene_id::Menu, true);
    h.Passes(kSettle_passes);
    const Kit_handle_counts at_title = Kit_handle_counts::Now();
    EXPECT_EQ(h.Scene<Menu>()->intro_active, 0);
    for (int i = 0; i < static_cast<int>(item); ++i) h.Tap(kKeyDown);
    h.Tap(kKeyZ);
    for (int i = 0; i < 100 && !h.Scene<Char_sel>(); ++i) h.Pass();
    if (!h.Scene<Char_sel>()) {
      ADD_FAILURE() << "the title menu did not open the selection";
      return out;
    }
    h.Passes(20);  // the selection's fade-in
    Tap_keys(h, selection_keys);

    const Run_clock clock;
    const int first_pass = h.passes;
    bool played = false;
    while (h.passes - first_pass < kMax_passes && !(played && h.Scene<Menu>())) {
      if (STG_main* run = h.Run()) {
        played = true;
        Keep_alive(*run);
        h.Pass(Scripted_player_keys(*run, h.passes));
        if (const STG_main* after = h.Run()) Note_end(*after, out);
      } else if (played) {
        Road_pass(h);
      } else {
        h.Pass();
      }
    }
    out.passes = h.passes - first_pass;
    clock.Stop(out);
    for (const auto& f : h.hashes) out.hashes[f.run_frame] = f.hash;
    out.road = h.built;
    EXPECT_TRUE(played) << "no run started";
    EXPECT_TRUE(h.Scene<Menu>()) << "the road did not come back to the title menu in " << kMax_passes << " passes";
    if (!h.Scene<Menu>()) return out;
    h.Passes(kSettle_passes);
    EXPECT_EQ(Kit_handle_counts::Now(), at_title) << "the handle counts at the title menu after the run";
    return out;
  }

  // The replay in `slot` loaded and played back as the replay room starts one, with the same hand;
  // a playback still going after play frame `frame_limit` stops there (one that drifted may never
  // end). With `hash_draws` the draws are recorded and hashed too (Run_outcome::draws).
  Run_outcome Play_back(int slot, int frame_limit = std::numeric_limits<int>::max(), bool hash_draws = false) {
    Run_outcome out;
    scene_.reset();
    if (!Replay_main::Get_instance().Load(slot)) {
      ADD_FAILURE() << "slot " << slot << " does not load";
      return out;
    }
    Run_harness& p = Make_harness();
    p.Start_playback();
    out = Play_to_end(p, false, frame_limit, hash_draws);
    if (out.last_frame <= frame_limit) {
      EXPECT_EQ(p.handed_over_to, Scene_id::Menu) << "a playback ends at the title menu";
    }
    harness_.reset();
    return out;
  }

  // A run of these parameters recorded with the scripted player and the hand, on the run harness
  // (no title menu, no road after it): Replay_main holds its replay when it returns.
  Run_outcome Record_run(const Run_params& params) {
    Run_harness& h = Make_harness();
    h.Start_recording(params);
    const Run_outcome out = Play_to_end(h, true, std::numeric_limits<int>::max());
    EXPECT_NE(h.handed_over_to, Scene_id::None) << "the run did not end in " << kMax_passes << " passes";
    harness_.reset();
    return out;
  }

  // Every play frame of the playback hashes as recorded; the score, stage and frame count agree.
  static void Expect_equal_runs(const Run_outcome& recorded, const Run_outcome& played) {
    ASSERT_FALSE(recorded.hashes.empty());
    for (const auto& [frame, hash] : recorded.hashes) {
      const auto it = played.hashes.find(frame);
      ASSERT_NE(it, played.hashes.end()) << "the playback has no play frame " << frame;
      ASSERT_EQ(it->second, hash) << "the playback drifts at play frame " << frame;
    }
    EXPECT_EQ(played.hashes.size(), recorded.hashes.size());
    EXPECT_EQ(played.last_frame, recorded.last_frame);
    EXPECT_EQ(played.score, recorded.score);
    EXPECT_EQ(played.stage, recorded.stage);
  }

  // A run from the title menu and back: it reaches `stage`, the replay room saves its replay in
  // slot 1 ranked as `ranked_stage`, and the replay plays back equal. The recording's outcome.
  Run_outcome Run_and_replay(const std::string& what, Title_item item, const std::string& keys, int stage,
                              int ranked_stage) {
    const Run_outcome recorded = Record_from_title(item, keys);
    Print(what, recorded);
    EXPECT_EQ(recorded.stage, stage);
    Replay_main& replay = Replay_main::Get_instance();
    if (!replay.Load(1)) {
      ADD_FAILURE() << "the replay room saved nothing in slot 1";
      return recorded;
    }
    EXPECT_EQ(replay.header.stage, ranked_stage);
    EXPECT_EQ(replay.header.score, recorded.score);
    const Run_outcome played = Play_back(1);
    Print("  its playback", played);
    Expect_equal_runs(recorded, played);
    return recorded;
  }

  static void Print(const std::string& what, const Run_outcome& r) {
    const auto per_second = [&r](double s) { return s > 0 ? r.passes / s : 0.0; };
    std::printf("[ full run ] %-26s %7d play frames, %7d passes; %6.1f s wall (%5.0f passes/s), %6.1f s cpu (%5.0f passes/s)\n",
                what.c_str(), r.last_frame, r.passes, r.seconds, per_second(r.seconds), r.cpu_seconds,
                per_second(r.cpu_seconds));
    if (!r.stage_starts.empty()) {
      std::printf("[ full run ] %-26s stages after the first begin at play frames", "");
      for (int f : r.stage_starts) std::printf(" %d", f);
      std::printf("\n");
    }
    std::fflush(stdout);
  }

 private:
  // The harness's started run passed to its end (or past play frame `frame_limit`) with the hand on
  // it, live (the scripted player's keys) or in playback (the replay's keys); with `hash_draws`,
  // the draws of each pass hashed into Run_outcome::draws.
  static Run_outcome Play_to_end(Run_harness& h, bool scripted, int frame_limit, bool hash_draws = false) {
    Run_outcome out;
    h.before_pass = [&h](int) {
      if (STG_main* run = h.run()) Keep_alive(*run);
    };
    Pass_records records(hash_draws ? Draw_record_hash::Meter_font() : 0);
    records.Start(hash_draws);
    const Run_clock clock;
    while (h.passes < kMax_passes && h.handed_over_to == Scene_id::None && out.last_frame <= frame_limit) {
      const STG_main* run = h.run();
      const size_t frames = h.hashes.size();
      h.Pass(scripted && run ? Scripted_player_keys(*run, h.passes) : std::vector<int>{});
      if ((run = h.run())) {
        Note_end(*run, out);
        out.shattered_field_passes += Shattered_field_drawn(*run);
      }
      if (!hash_draws) continue;
      const bool ran_frame = h.hashes.size() != frames;
      records.Take_play_pass(ran_frame ? h.hashes.back().run_frame : -1, kCheckpoint_play_frames);
      if (records.latest >= 0) {
        out.draws[records.latest] = records.draws.value();
        out.sounds[records.latest] = records.sounds.value();
      }
    }
    records.Stop();
    out.passes = h.passes;
    out.ended = h.handed_over_to != Scene_id::None;
    clock.Stop(out);
    for (const auto& f : h.hashes) out.hashes[f.run_frame] = f.hash;
    return out;
  }

  static void Note_end(const STG_main& run, Run_outcome& out) {
    if (out.last_frame >= 0 && run.stage != out.stage) out.stage_starts.push_back(run.run_frame);
    out.score = run.player->player.score;
    out.stage = run.stage;
    out.last_frame = run.run_frame;
  }

  bool ranking_name_ = false, replay_name_ = false;
};
