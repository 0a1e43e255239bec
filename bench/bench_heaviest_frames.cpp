// The heaviest frame of every boss fight, timed on the OpenGL device at 640x480 (Mesa's llvmpipe
// where there is no GPU).
//
// Practice runs of stages 1 to 6 at the hardest difficulty (3) and a run of the extra stage at its
// hardest (6), all with character 0, are recorded on the headless kit by the whole-run tests'
// scripted player, kept alive by the same hand. On every play frame with a boss body on the field
// the live bullets (the enemies' and the bosses' pools, lasers included) and effects are counted;
// a fight's (mid-boss or boss) frame with the most of the two together is its heaviest, and its
// frame with the most bullets is timed too where that is another. Each replay then plays back on
// the OpenGL device, every pass drawn as the game draws it (the draws take random numbers, so no
// pass may skip them; until a second before each window the passes make no pixels, which would
// take llvmpipe most of an hour), and the window of frames around each of those frames is timed: the
// update and the draw on the game thread's CPU clock, and the whole pass (clear to present) and its
// present on the wall clock, the 60 fps limiter off. The recording's passes are timed the same way
// on the headless kit, where the draw is only the game's own work. Every timed frame's state hash
// must be the recording's.
//
// Arguments: stage numbers (1 to 7) to play only those, and a sample data folder (made with
// build/make_sample_data when none is given). Exits non-zero, with a line saying why, when a stage's
// recording does not end or meets no boss fight, when a fight's timed frames were not played or
// sent no draw to OpenGL, or when a timed frame's state hash is not the recording's.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "bench_kit.h"
#include "enemies/enemy_main.h"
#include "platform/sdl/gl_target.h"
#include "shell/controller.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"
#include "stage/effect_main.h"
#include "stage/run_harness.h"
#include "support/scene_harness.h"
#include "support/scripted_player.h"

namespace {

constexpr int kCharacter = 0;
constexpr int kDifficulty = 3;        // the hardest of the six stages
constexpr int kExtra_difficulty = 6;  // the extra stage's hardest
constexpr int kBefore = 20, kAfter = 20;  // the window: 20 frames before the heaviest, it and 19 after
// The frames before a window that the playback rasterises again after its fast-forward.
constexpr int kWarm_up = 60;
constexpr int kMax_passes = 400000;   // far above any stage; a stuck run ends the bench
constexpr double kBudget_ms = 1000.0 / 60.0;

using Clock = std::chrono::steady_clock;
double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Sums of the timed frames of one window on one backend.
struct Figures {
  int frames = 0, mismatches = 0;
  double update_cpu = 0, draw_cpu = 0, present = 0, whole = 0, worst = 0, draw_calls = 0, triangles = 0;
  void Add(double update, double draw, double after_draw, double pass, int calls = 0, int64_t model_triangles = 0) {
    ++frames;
    draw_calls += calls;
    triangles += double(model_triangles);
    update_cpu += update;
    draw_cpu += draw;
    present += after_draw;
    whole += pass;
    worst = std::max(worst, pass);
  }
  double Mean(double sum) const { return frames ? sum / frames : 0; }
};

// The heaviest frame of one boss fight of a stage (body 1's appearance 0 is the mid-boss, 1 the
// stage boss) by the live bullets and effects together, or by the bullets alone.
struct Fight {
  Fight(int s, int a, bool b) : stage(s), appearance(a), by_bullets(b) {}
  int Weight(int b, int e) const { return by_bullets ? b : b + e; }
  int stage, appearance;
  bool by_bullets;
  int frame = -1, bullets = 0, effects = 0;  // the heaviest play frame and its counts
  Figures headless, gl;
  bool In_window(int f, int lead = 0) const {
    return frame >= 0 && f >= frame - kBefore - lead && f < frame + kAfter;
  }
};

// What the recording noted of one play frame.
struct Frame_note {
  uint64_t hash = 0;
  double update_cpu = 0, draw_cpu = 0, present = 0, whole = 0;
};

int Live_bullets(const STG_main& run) {
  int n = 0;
  const P_Bullet* pools[] = {&run.enemies->bullet, &run.boss->bullet};
  for (const P_Bullet* pool : pools)
    for (int i = 0; i <= pool->high_water; ++i) n += pool->slots[i]->bullet.state != 0;
  for (const Rect_bullet_pool* pool : {&run.enemies->rect_pool, &run.boss->rect_pool})
    for (int i = 0; i <= pool->high_water && i < static_cast<int>(pool->rects.size()); ++i)
      n += pool->rects[i]->state != 0;
  return n;
}

int Live_effects() {
  const Effect_main& effects = Effect_main::Get_instance();
  int n = 0;
  for (int i = 0; i <= effects.effect_top; ++i) n += effects.effects[i]->live;
  return n;
}

// Times the parts of each pass of a harness: the update (input, scene and effect updates) and the
// draw on the game thread's CPU clock; on the wall clock the whole pass and its part after the draw
// (the sounds' update and the present, which waits for the driver to finish the frame's pixels).
class Pass_timer {
 public:
  explicit Pass_timer(Run_harness& h) : h_(h) {
    h.parts().after_update = [this] { update_end_ = ThreadCpuMs(); };
    h.parts().after_draw = [this] {
      draw_end_ = ThreadCpuMs();
      drawn_ = Clock::now();
    };
    h.parts().limit_rate = false;
  }
  // One pass; true when it ran a new play frame (the harness's last hash).
  bool Pass(const std::vector<int>& keys = {}) {
    const size_t frames = h_.hashes.size();
    const auto start = Clock::now();
    const double cpu = ThreadCpuMs();
    update_end_ = draw_end_ = cpu;
    drawn_ = start;
    ResetGlDrawCallCount();
    const int64_t triangles_before = GlModelTriangleCount();
    h_.Pass(keys);
    draw_calls = GlDrawCallCount();
    triangles = GlModelTriangleCount() - triangles_before;
    const auto end = Clock::now();
    whole = Ms(end - start);
    present = Ms(end - drawn_);
    update_cpu = update_end_ - cpu;
    draw_cpu = draw_end_ - update_end_;
    return h_.hashes.size() > frames;
  }
  double update_cpu = 0, draw_cpu = 0, present = 0, whole = 0;
  int draw_calls = 0;  // OpenGL's, the present's blit not counted
  int64_t triangles = 0;  // model triangles sent

 private:
  Run_harness& h_;
  double update_end_ = 0, draw_end_ = 0;
  Clock::time_point drawn_;
};

void Keep_alive_in(Run_harness& h) {
  h.before_pass = [&h](int) {
    if (STG_main* run = h.run()) Keep_alive(*run);
  };
}

// A stage's run as recorded: its replay, each play frame's note, its fights.
struct Stage_run {
  int stage = 0;
  Replay_header header;
  std::vector<Replay_record> record;
  std::map<int, Frame_note> frames;
  std::vector<Fight> fights;
  int last_frame = 0;
  double seconds = 0;
  bool ended = false;  // the run handed over to the next scene within kMax_passes
};

Stage_run Record(int stage) {
  Stage_run out;
  out.stage = stage;
  Run_params params;
  params.stage = stage;
  params.character = kCharacter;
  params.extra = stage == 7;
  params.practice = !params.extra;
  params.difficulty = params.extra ? kExtra_difficulty : kDifficulty;
  Replay_main& replay = Replay_main::Get_instance();
  replay.record.clear();
  const auto start = Clock::now();
  {
    Run_harness h;
    Keep_alive_in(h);
    Pass_timer timer(h);
    h.Start_recording(params);
    while (h.handed_over_to == Scene_id::None && h.passes < kMax_passes) {
      const STG_main* run = h.run();
      if (!timer.Pass(run ? Scripted_player_keys(*run, h.passes) : std::vector<int>{})) continue;
      run = h.run();
      const int f = h.hashes.back().run_frame;
      out.frames[f] = {h.hashes.back().hash, timer.update_cpu, timer.draw_cpu, timer.present, timer.whole};
      out.last_frame = f;
      const Boss_obj& body = run->boss->boss;
      if (body.presence == Boss_presence::Absent) continue;
      const auto met = [&](const Fight& x) { return x.appearance == body.appearance; };
      if (std::none_of(out.fights.begin(), out.fights.end(), met)) {
        out.fights.emplace_back(stage, body.appearance, false);
        out.fights.emplace_back(stage, body.appearance, true);
      }
      const int bullets = Live_bullets(*run), effects = Live_effects();
      for (Fight& fight : out.fights) {
        if (!met(fight) || fight.Weight(bullets, effects) <= fight.Weight(fight.bullets, fight.effects)) continue;
        fight.frame = f;
        fight.bullets = bullets;
        fight.effects = effects;
      }
    }
    out.ended = h.handed_over_to != Scene_id::None;
  }  // the run, ended, fills the replay's header
  out.seconds = Ms(Clock::now() - start) / 1000;
  // A fight's frame of the most bullets goes where it is its heaviest frame too, or has none.
  for (size_t i = 1; i < out.fights.size(); ++i)
    if (out.fights[i].by_bullets && (out.fights[i].bullets == 0 || out.fights[i].frame == out.fights[i - 1].frame))
      out.fights.erase(out.fights.begin() + static_cast<long>(i--));
  out.header = replay.header;
  out.record = replay.record;
  for (Fight& fight : out.fights)
    for (int f = fight.frame - kBefore; f < fight.frame + kAfter; ++f) {
      const auto it = out.frames.find(f);
      if (it == out.frames.end()) continue;
      const Frame_note& n = it->second;
      fight.headless.Add(n.update_cpu, n.draw_cpu, n.present, n.whole);
    }
  return out;
}

// The recorded run played back on the running kit up to the end of its last window, the frames of
// every window timed and their hashes compared with the recording's.
void Play_back(Stage_run& s) {
  Replay_main& replay = Replay_main::Get_instance();
  replay.header = s.header;
  replay.record = s.record;
  int last = -1;
  for (const Fight& fight : s.fights) last = std::max(last, fight.frame + kAfter - 1);
  const auto start = Clock::now();
  Run_harness h;
  Keep_alive_in(h);
  Pass_timer timer(h);
  h.Start_playback();
  int frame = -1;
  bool raster = true;
  while (h.handed_over_to == Scene_id::None && h.passes < kMax_passes && frame < last) {
    // Up to the windows' warm-ups the passes make no pixels: the same calls, without llvmpipe's
    // pixel work (see SetGlRasterDiscard).
    const bool wanted = std::any_of(s.fights.begin(), s.fights.end(),
                                    [&](const Fight& f) { return f.In_window(frame + 1, kWarm_up); });
    if (wanted != raster) SetGlRasterDiscard(!wanted);
    raster = wanted;
    if (!timer.Pass()) continue;
    frame = h.hashes.back().run_frame;
    for (Fight& fight : s.fights) {
      if (!fight.In_window(frame)) continue;
      fight.gl.Add(timer.update_cpu, timer.draw_cpu, timer.present, timer.whole, timer.draw_calls, timer.triangles);
      const auto it = s.frames.find(frame);
      if (it == s.frames.end() || it->second.hash != h.hashes.back().hash) ++fight.gl.mismatches;
    }
  }
  SetGlRasterDiscard(false);
  std::printf("stage %d: played back on OpenGL to frame %d in %.0f s\n", s.stage, frame,
              Ms(Clock::now() - start) / 1000);
  std::fflush(stdout);
}

std::string Stage_name(int stage) { return stage == 7 ? "extra stage" : "stage " + std::to_string(stage); }

std::string Fight_name(const Fight& f) {
  return Stage_name(f.stage) + (f.appearance == 0 ? " mid-boss" : " boss") + (f.by_bullets ? ", most bullets" : "");
}

// Within the budget, or what keeps the frames from it: the game's own work (update and draw on the
// headless kit), the OpenGL driver's work on the game thread, or the present, which waits for
// llvmpipe's rasterising.
const char* Verdict(const Figures& g, const Figures& h) {
  if (g.frames == 0) return "not played";
  if (g.Mean(g.whole) <= kBudget_ms) return g.worst <= kBudget_ms ? "within" : "mean within, worst not";
  if (h.Mean(h.update_cpu) + h.Mean(h.draw_cpu) > kBudget_ms) return "OVER: the game's own work";
  if (g.Mean(g.update_cpu) + g.Mean(g.draw_cpu) > kBudget_ms) return "over: the driver on the game thread";
  return "over: the present (rasterising)";
}

// What makes the figures mean nothing, a line each: a recording that did not end (its replay is
// not whole) or met no boss fight (there is no row to time), a fight whose timed frames were not
// played or drew nothing on OpenGL, a playback that drifted from its recording (it timed other
// frames than the recorded ones). True when there is none.
bool Check_runs(const std::vector<Stage_run>& runs) {
  bool ok = true;
  const auto fault = [&ok](const std::string& what, const std::string& why) {
    std::printf("  !!! %s: %s\n", what.c_str(), why.c_str());
    ok = false;
  };
  for (const Stage_run& s : runs) {
    if (!s.ended) fault(Stage_name(s.stage), "the recording did not end in " + std::to_string(kMax_passes) + " passes");
    if (s.fights.empty()) fault(Stage_name(s.stage), "the recording met no boss fight");
    for (const Fight& f : s.fights) {
      if (f.gl.frames == 0) fault(Fight_name(f), "not played: this row measures nothing");
      else if (f.gl.draw_calls == 0) fault(Fight_name(f), "no draw call reached OpenGL: this row measures nothing");
      if (f.gl.mismatches > 0)
        fault(Fight_name(f), std::to_string(f.gl.mismatches) + " of " + std::to_string(f.gl.frames) +
                                 " timed frames do NOT hash as recorded: the playback drifted");
    }
  }
  return ok;
}

void Print(const std::vector<Stage_run>& runs) {
  std::printf("\nheaviest boss frames: character %d, difficulty %d (extra stage %d); %d frames timed around each; "
              "budget %.1f ms\n",
              kCharacter, kDifficulty, kExtra_difficulty, kBefore + kAfter, kBudget_ms);
  std::printf("OpenGL 640x480: update and draw in game-thread CPU ms, draw calls and model triangles per pass, present "
              "and whole pass in wall ms; headless: update / draw CPU ms\n");
  std::printf("%-34s %6s %7s %7s | %6s %6s %5s %6s %7s %7s %7s | %-15s | %s\n", "fight", "frame", "bullets",
              "effects", "update", "draw", "calls", "models", "present", "whole", "worst", "headless", "16.7 ms");
  for (const Stage_run& s : runs)
    for (const Fight& f : s.fights) {
      const Figures& g = f.gl;
      const Figures& h = f.headless;
      std::printf("%-34s %6d %7d %7d | %6.3f %6.3f %5.0f %6.0f %7.1f %7.1f %7.1f | %6.3f / %6.3f | %s%s\n",
                  Fight_name(f).c_str(), f.frame, f.bullets, f.effects, g.Mean(g.update_cpu), g.Mean(g.draw_cpu),
                  g.Mean(g.draw_calls), g.Mean(g.triangles), g.Mean(g.present),
                  g.Mean(g.whole), g.worst, h.Mean(h.update_cpu), h.Mean(h.draw_cpu), Verdict(g, h),
                  g.worst > 2 * g.Mean(g.whole) ? "; a pass over twice the mean" : "");
    }
}

// The boot scene on the running kit, as the game starts (with its archive settings), until it asks
// for the title menu: it loads what every run shares (the bullets', effects' and items' pictures,
// the sounds).
void Boot() {
  Scene_harness boot(Scene_id::First_Load);
  while (boot.built.empty() && boot.loop_on) boot.Pass();
}

// The game's singletons as a fresh start has them, before each run.
void Fresh_game_state() {
  SAVE_dat::Get_instance().Init();
  Controller::Get_instance().Init();
  Game_spd::Get_instance().Reset();
  Sound_control::Get_instance().Stop_bgm();
  Effect_main::Get_instance().Reset();
  Replay_main& replay = Replay_main::Get_instance();
  replay.recording = replay.playing = false;
  replay.index = 0;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  std::vector<int> stages;
  std::string data;
  for (int i = 1; i < argc; ++i) {
    const int n = std::atoi(argv[i]);
    if (n >= 1 && n <= 7 && std::to_string(n) == argv[i])
      stages.push_back(n);
    else
      data = argv[i];
  }
  if (stages.empty()) stages = {1, 2, 3, 4, 5, 6, 7};
  TempDir made;
  if (data.empty()) data = Make_sample_data(made);
  if (data.empty() || chdir(data.c_str()) != 0) {
    std::printf("no sample data (run make_sample_data or pass its folder)\n");
    return 1;
  }
  Install_enemy_main();

  std::vector<Stage_run> runs;
  if (!StartBenchKit(KitBackend::Headless, "heaviest frames (headless)")) return 1;
  Boot();
  for (int stage : stages) {
    Fresh_game_state();
    runs.push_back(Record(stage));
    const Stage_run& s = runs.back();
    std::printf("stage %d: recorded headless, %d play frames in %.0f s%s;", stage, s.last_frame, s.seconds,
                s.ended ? "" : ", NOT ended");
    for (const Fight& f : s.fights) std::printf(" %s at %d;", Fight_name(f).c_str(), f.frame);
    std::printf("\n");
    std::fflush(stdout);
  }
  ShutdownKit();

  if (!StartBenchKit(KitBackend::Sdl, "heaviest frames (OpenGL, 640x480)")) return 1;
  Boot();
  // A recording that did not end has no whole replay to play back.
  for (Stage_run& s : runs) {
    if (!s.ended) continue;
    Fresh_game_state();
    Play_back(s);
  }
  ShutdownKit();
  Print(runs);
  return Check_runs(runs) ? 0 : 1;
}
