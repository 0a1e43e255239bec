/*
 * Drives runs without a window. The scene manager's factory builds the real Game scene and an idle
 * scene for anything else, so a run's hand-over shows up in handed_over_to. The Start methods fill
 * STG_set and switch to the Game scene. Each Pass then sets the held keys, runs one real
 * frame-loop pass and, if the run's frame advanced, appends a hash of its state. Pending sets how
 * fast the headless background loads complete.
 */
#include "stage/run_harness.h"



#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/scene_mgr.h"
#include "shell/stg_set.h"
#include "shell/win_main.h"
#include "stage/effect_main.h"
#include "stage/item_main.h"

namespace {

// Every scene but the game: it does nothing, so the harness sees where a run hands over.
class Idle_scene : public Task {
 public:
  void Update() override {}
  void Draw() override {}
};

// Loads the slow loader completes per query.
constexpr int kSlow_queries_per_load = 12;

class Hasher {
 public:
  // 64-bit FNV-1a over raw bytes: values go in at their in-memory width and byte order, and floats
  // by their bits, so 0.0 and -0.0 hash differently.
  void Add(const void* data, size_t n) {
    const auto* p = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 1099511628211ull;
    }
  }
  void Int(int64_t v) { Add(&v, sizeof v); }
  void Float(float v) { Add(&v, sizeof v); }
  void Pos(const Vec2& v) {
    Float(v.x);
    Float(v.y);
  }
  void Pool(const P_Bullet& pool) {
    // Each live slot adds its index and position, and the live count closes the list, so the same
    // bullets in other slots give a different hash.
    int live = 0;
    for (int i = 0; i <= pool.high_water; ++i) {
      const Bullet_obj& b = pool.slots[i]->bullet;
      if (b.state == 0) continue;
      ++live;
      Int(i);
      Pos(b.pos);
    }
    Int(live);
  }
  void Lasers(const Rect_bullet_pool& pool) {
    int live = 0;
    for (int i = 0; i <= pool.high_water && i < static_cast<int>(pool.rects.size()); ++i) {
      const Rect_bullet& r = *pool.rects[i];
      if (r.state == 0) continue;
      ++live;
      Int(i);
      Pos(r.pos);
    }
    Int(live);
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 14695981039346656037ull;
};

}  // namespace

uint64_t Run_state_hash(const STG_main& run) {
  Hasher h;
  for (int v : {run.stage, run.stage_frame, run.run_frame, run.talk_count, int(run.stage_clear), int(run.all_clear),
                int(run.continued), run.zoom_frame})
    h.Int(v);
  const Player_obj& p = run.player->player;
  h.Pos(p.pos);
  for (int v : {p.state, p.lives, p.bombs, p.power, p.score, p.graze, p.point_count, p.flash_gauge, p.frame,
                p.shot_count, run.player->state_timer, run.player->hit_timer})
    h.Int(v);
  for (int k = 0; k < Key_id::kCount; ++k) h.Int(run.keys[k]);
  h.Pool(run.player->shots);
  h.Lasers(run.player->rect_pool);
  // Every enemy record goes in, whether live or not.
  for (const auto& e : run.enemies->enemy) {
    h.Int(e->state);
    h.Int(e->hp);
    h.Pos(e->pos);
  }
  h.Pool(run.enemies->bullet);
  h.Lasers(run.enemies->rect_pool);
  const Boss_main& bm = *run.boss;
  const Boss_obj& b = bm.boss;
  for (int v : {b.presence, b.phase, b.phase_state, b.appearance, b.hp, b.hp_max, b.countdown, b.time_left, b.frame,
                b.attack_frame, b.sprite_row, b.move.active, b.move.frame, bm.boss2.presence, bm.stage_frame,
                bm.cards_met, int(bm.failed), bm.bonus_value})
    h.Int(v);
  h.Pos(b.pos);
  for (const double& v : b.attack_work.value) h.Add(&v, sizeof v);
  for (int v : b.attack_work.counter) h.Int(v);
  h.Pool(run.boss->bullet);
  h.Lasers(run.boss->rect_pool);
  const Effect_main& effects = Effect_main::Get_instance();
  int live = 0;
  for (int i = 0; i <= effects.effect_top; ++i) {
    const Effect_obj& e = *effects.effects[i];
    if (!e.live) continue;
    ++live;
    h.Int(e.kind);
    h.Int(e.age);
    h.Float(e.x);
    h.Float(e.y);
  }
  h.Int(live);
  for (const Item_main::Drop& d : Item_main::Get_instance().drops) {
    h.Float(d.x);
    h.Float(d.y);
    h.Int(d.kind);
  }
  // The field's top-left carries this frame's screen-shake offset.
  h.Float(run.area->x1);
  h.Float(run.area->y1);
  // The draw count catches a random draw made or skipped anywhere, drawing included.
  h.Int(static_cast<int64_t>(RandomDrawCount()));
  return h.value();
}

void Run_harness::Start_headless_kit() {
  // The backend must be chosen before it is reset and before the kit starts on it.
  SelectKitBackend(KitBackend::Headless);
  headless::Reset();
  StartupKit();
}

Run_harness::Run_harness(Run_loader loader) : loader_(loader) {
  // A slow loader holds the loads so that only Pending completes them.
  headless::HoldLoads(loader_ == Run_loader::Slow);
  Scene_factory factory = [this](Scene_id id, SceneMgr& manager) -> std::unique_ptr<Task> {
    // The Game scene asks Pending for its outstanding load count, so the loader policy runs on
    // every query.
    if (id == Scene_id::Game) return std::make_unique<Game>(&manager, [this] { return Pending(); });
    // The boot scene stands for the one before the run.
    if (id != Scene_id::First_Load) handed_over_to = id;
    return std::make_unique<Idle_scene>();
  };
  parts_.scenes = factory;
  parts_.logic_frame_update = [] { Effect_main::Get_instance().Update(); };
  manager_ = std::make_unique<SceneMgr>(factory);
}

Run_harness::~Run_harness() {
  // The run ends as the window closing ends it: deleted without its finalise step.
  manager_->Finalize();
  // Held loads are released and completed so that none stays pending for a later harness in the
  // process.
  headless::HoldLoads(false);
  headless::CompleteLoads();
}

int Run_harness::Pending() {
  switch (loader_) {
    case Run_loader::Instant:
      headless::CompleteLoads();
      break;
    case Run_loader::Slow:
      // With Slow, queries 1 to 11 complete nothing and the 12th completes one load. Fast leaves
      // completion to the pump.
      if (++queries_ % kSlow_queries_per_load == 0) headless::CompleteLoads(1);
      break;
    case Run_loader::Fast:
      break;
  }
  return PendingAsyncLoads();
}

void Run_harness::Start(const Run_params& params) {
  headless::SetDate(params.date);
  Controller::Get_instance().Init();
  Game_spd::Get_instance().Reset();
  // passes is not reset, so keys and before_pass keep counting across runs of one harness.
  handed_over_to = Scene_id::None;
  hashes.clear();
  manager_->ChangeScene(Scene_id::Game);
}

void Run_harness::Start_recording(const Run_params& params) {
  STG_set& set = STG_set::Get_instance();
  set.stage = params.stage;
  set.character = params.character;
  set.difficulty = params.difficulty;
  set.practice = params.practice;
  set.extra = params.extra;
  set.assist_mode = params.assist;
  set.seed = params.seed;
  set.replay_record = true;
  set.replay_play = false;
  set.demo = false;
  set.replay_room_mode = 0;
  Start(params);
}

void Run_harness::Start_playback() {
  const Replay_header& h = Replay_main::Get_instance().header;
  STG_set& set = STG_set::Get_instance();
  set.difficulty = h.difficulty;
  set.character = h.character;
  set.seed = h.seed;
  set.practice = h.practice == 1;
  // A full run starts at stage 1 and an extra run at 7. A header stage of 3 without practice plays
  // from stage 1; a header stage of 7 plays as the extra.
  set.extra = !set.practice && h.stage > 6;
  set.stage = set.practice ? h.stage : set.extra ? 7 : 1;
  set.assist_mode = false;
  set.replay_record = false;
  set.replay_play = true;
  set.demo = false;
  set.replay_room_mode = 0;
  // Playback reads the recorded keys from the start.
  Replay_main::Get_instance().index = 0;
  Run_params params;
  params.date = DateTimeRecord{h.date[0], h.date[1], h.date[2], h.date[3], h.date[4], h.date[5]};
  Start(params);
}

void Run_harness::Start_demo() {
  Start_playback();
  STG_set& set = STG_set::Get_instance();
  set.demo = true;
  const Replay_header& h = Replay_main::Get_instance().header;
  // These overrides come after the scene switch and still take effect, since the run is built from
  // STG_set on the next pass. The practice test here looks only at the low byte.
  set.practice = (h.practice & 0xFF) != 0;
  set.stage = set.practice ? h.stage : 1;
  set.extra = false;
}

// Null whenever the current scene is not a Game.
Game* Run_harness::game() const { return dynamic_cast<Game*>(manager_->scene.get()); }

STG_main* Run_harness::run() const {
  Game* g = game();
  return g ? g->run.get() : nullptr;
}

bool Run_harness::Pass(const std::vector<int>& keys) {
  if (before_pass) before_pass(passes);
  headless::SetHeldKeys(keys);
  const STG_main* before = run();
  const int run_frame = before ? before->run_frame : -1;
  const bool go_on = Frame_loop_pass(*manager_, parts_, SAVE_dat::Get_instance().config.colour_mode);
  ++passes;
  const STG_main* after = run();
  // Only a pass that kept the same run and moved its run_frame is hashed. The pass that builds the
  // run adds nothing, and neither do passes that leave run_frame where it was.
  if (after && after == before && after->run_frame != run_frame)
    hashes.push_back({after->run_frame, Run_state_hash(*after)});
  return go_on;
}

void Run_harness::Run(int max_passes, const std::function<std::vector<int>(int)>& keys) {
  for (int i = 0; i < max_passes && handed_over_to == Scene_id::None; ++i) {
    // keys receives the harness's total pass count, not the loop index.
    if (!Pass(keys(passes))) return;
  }
}
