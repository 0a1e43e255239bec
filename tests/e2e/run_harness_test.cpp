// Record, save, load and play back whole runs: every play and dialogue frame of the playback must
// hash equal to the recorded one, whatever the loader, across a pause, slow motion, dialogues and
// a stage change.
#include <algorithm>
#include <map>

#include "support/run_fixture.h"

namespace {

using Hashes = std::map<int, uint64_t>;

Hashes By_run_frame(const Run_harness& h) {
  Hashes out;
  for (const auto& f : h.hashes) out[f.run_frame] = f.hash;
  return out;
}

// The scripted player cannot beat a boss's hit points, nor live through every pattern: each phase
// loses its hit points at attack frame 60 and the ship never falls below two lives in reserve, on the
// same play frames live and in playback, so the run reaches stage 2 without a continue whatever the
// patterns do.
void Keep_the_run_going(STG_main& run) {
  Boss_obj& b = run.boss->boss;
  if (b.phase_state == Phase_state::Attack && b.attack_frame == 60) b.hp = 0;
  if (run.player->player.lives < 2) run.player->player.lives = 2;
}

// Slow motion as the boss-defeat sequence starts it, on the same play frame live and in playback.
void Slow_motion_at(Run_harness& h, int run_frame, bool* started) {
  *started = false;
  h.before_pass = [&h, run_frame, started](int) {
    if (h.run()) Keep_the_run_going(*h.run());
    if (*started || !h.run() || h.run()->run_frame != run_frame) return;
    Game_spd& spd = Game_spd::Get_instance();
    spd.slow = true;
    spd.counter = spd.divisor * 50;
    *started = true;
  };
}

class ReplayTest : public RunTest {
 protected:
  // The scripted player: fires in bursts (so the shot key goes down again and again), sweeps left
  // and right dodging the nearest bullet, slows down now and then, pauses once holding a direction through the pause, and
  // bombs now and then, waits a while before pressing the shot key at the next stage.
  std::vector<int> Live_keys(Run_harness& h, int pass) {
    const STG_main* run = h.run();
    if (run && run->game_state == GAME_state::Next_stage) {
      if (wait_start_ < 0) wait_start_ = pass;
      return pass - wait_start_ < 40 ? std::vector<int>{} : std::vector<int>{kKeyZ};
    }
    wait_start_ = -1;
    if (run && run->game_state == GAME_state::Talk) {
      // Reads the dialogue quickly: the shot key goes down on every other pass.
      ++talk_passes_;
      return pass % 2 == 0 ? std::vector<int>{kKeyZ} : std::vector<int>{};
    }
    if (run && run->game_state == GAME_state::Pause) {
      ++pause_passes_;
      if (pause_passes_ == 25) return {kKeyLeft, kKeyZ};  // the menu takes keys from its 21st update
      return {kKeyLeft};
    }
    // After the pause the script runs as it was tuned, for a pause of 12 passes: the ship survives it.
    pass -= std::max(0, pause_passes_ - 12);
    if (pass == pause_pass_) return {kKeyEscape, kKeyLeft};
    if (pass > pause_pass_ - 4 && pass < pause_pass_) return {kKeyLeft};
    std::vector<int> keys;
    if (pass % 24 < 20) keys.push_back(kKeyZ);
    const int dodge = run ? Dodge(*run) : 0;
    if (dodge != 0) {
      keys.push_back(dodge < 0 ? kKeyLeft : kKeyRight);
      return keys;
    }
    keys.push_back((pass / 50) % 2 ? kKeyRight : kKeyLeft);
    if ((pass / 7) % 6 == 0) keys.push_back(kKeyUp);
    if ((pass / 7) % 6 == 3) keys.push_back(kKeyDown);
    if ((pass / 90) % 3 == 1) keys.push_back(kKeyLShift);
    if (pass % 900 == 450) keys.push_back(kKeyX);
    return keys;
  }

  // Away from the nearest bullet within 50 pixels: -1 left, 1 right, 0 none near.
  static int Dodge(const STG_main& run) {
    const Vec2& me = run.player->player.pos;
    float best = 50.0f * 50.0f;
    int away = 0;
    for (const P_Bullet* pool : {static_cast<const P_Bullet*>(&run.enemies->bullet),
                                 static_cast<const P_Bullet*>(&run.boss->bullet)})
      for (int i = 0; i <= pool->high_water; ++i) {
        const Bullet_obj& b = pool->slots[i]->bullet;
        if (b.state != 1) continue;
        const float dx = b.pos.x - me.x, dy = b.pos.y - me.y;
        if (dx * dx + dy * dy >= best) continue;
        best = dx * dx + dy * dy;
        away = dx > 0 ? -1 : 1;
      }
    if (away < 0 && me.x < 30) away = 1;
    if (away > 0 && me.x > 354) away = -1;
    return away;
  }

  // Records a run until the second stage is `frames_into_stage_2` frames old, and saves it to slot 1.
  void Record(const Run_params& params, int frames_into_stage_2, Hashes& recorded) {
    Run_harness& h = Make_harness(Run_loader::Fast);
    Slow_motion_at(h, 900, &slowed_);
    h.Start_recording(params);
    for (int i = 0; i < 12000; ++i) {
      const STG_main* run = h.run();
      if (run && run->stage == 2 && run->stage_frame >= frames_into_stage_2) break;
      h.Pass(Live_keys(h, h.passes));
      if (h.handed_over_to != Scene_id::None) break;
    }
    ASSERT_TRUE(h.run() && h.run()->stage == 2)
        << "the scripted run did not reach stage 2: handed over to " << static_cast<int>(h.handed_over_to)
        << (h.run() ? " state " + std::to_string(h.run()->game_state) + " stage frame " +
                          std::to_string(h.run()->stage_frame) + " lives " + std::to_string(h.run()->player->player.lives)
                    : std::string());
    EXPECT_GE(pause_passes_, 25) << "the pause never opened";
    EXPECT_GT(talk_passes_, 0) << "no dialogue ran";
    EXPECT_TRUE(slowed_) << "slow motion never ran";
    if (h.run()) {
      EXPECT_EQ(h.run()->continued, 0);
      EXPECT_EQ(h.run()->talk_count, 0) << "stage 2 has had no dialogue yet";
    }
    recorded = By_run_frame(h);
    harness_.reset();  // the run ends: its replay header is filled
    EXPECT_EQ(STG_set::Get_instance().replay_room_mode, 1);
    EXPECT_TRUE(Replay_main::Get_instance().Save(1));
  }

  Hashes Play_back(Run_loader loader, int last_run_frame) {
    Replay_main& replay = Replay_main::Get_instance();
    EXPECT_TRUE(replay.Load(1));
    Run_harness& h = Make_harness(loader);
    bool slowed = false;
    Slow_motion_at(h, 900, &slowed);
    h.Start_playback();
    for (int i = 0; i < 20000 && h.handed_over_to == Scene_id::None; ++i) {
      if (h.run() && h.run()->run_frame >= last_run_frame) break;
      h.Pass();
    }
    Hashes played = By_run_frame(h);
    harness_.reset();
    return played;
  }

  static void Expect_equal(const Hashes& recorded, const Hashes& played, const char* loader) {
    ASSERT_FALSE(recorded.empty());
    int compared = 0;
    for (const auto& [frame, hash] : recorded) {
      const auto it = played.find(frame);
      ASSERT_NE(it, played.end()) << loader << ": the playback has no play frame " << frame;
      ASSERT_EQ(it->second, hash) << loader << ": the playback drifts at play frame " << frame;
      ++compared;
    }
    EXPECT_EQ(compared, static_cast<int>(recorded.size()));
  }

  int pause_pass_ = 160;  // while the stage title shows: its effects must not lose a frame
  int talk_passes_ = 0;
  bool slowed_ = false;
  int pause_passes_ = 0;
  int wait_start_ = -1;
};

TEST_F(ReplayTest, PlaybackEqualsTheRecordingOnEveryPlayFrameWithAnyLoader) {
  Run_params params;
  params.difficulty = 0;
  params.seed = 2;  // a run the scripted player takes to stage 2 without a continue
  Hashes recorded;
  ASSERT_NO_FATAL_FAILURE(Record(params, 200, recorded));
  const int last = recorded.rbegin()->first;
  Expect_equal(recorded, Play_back(Run_loader::Fast, last), "fast loader");
  Expect_equal(recorded, Play_back(Run_loader::Slow, last), "slow loader");
  Expect_equal(recorded, Play_back(Run_loader::Instant, last), "instant loader");
}

}  // namespace

// A run that loses its last life to the enemies' fire and gives up: the playback is equal up to the
// game over and goes to the title there.
TEST_F(ReplayTest, AGameOverPlaysBackEqualUpToItAndEndsThePlayback) {
  Run_params params;
  params.difficulty = 3;
  Run_harness& h = Make_harness();
  h.Start_recording(params);
  int over_at = -1;
  h.Run(6000, [&](int pass) -> std::vector<int> {
    const STG_main* run = h.run();
    if (!run || run->game_state != GAME_state::Game_over) return {kKeyZ};  // sits in the enemies' aim and fires
    if (over_at < 0) over_at = pass;
    // The screen takes keys after 71 updates, and again after giving up asks for a yes.
    if (pass - over_at == 75) return {kKeyDown};
    if (pass - over_at == 80) return {kKeyZ};  // gives up
    if (pass - over_at == 160) return {kKeyUp};
    if (pass - over_at == 165) return {kKeyZ};  // yes
    return {};
  });
  ASSERT_GE(over_at, 0) << "the run never lost its last life";
  EXPECT_EQ(h.handed_over_to, Scene_id::Result);
  const Hashes recorded = By_run_frame(h);
  harness_.reset();
  ASSERT_EQ(STG_set::Get_instance().replay_room_mode, 1);
  ASSERT_TRUE(Replay_main::Get_instance().Save(2));
  ASSERT_TRUE(Replay_main::Get_instance().Load(2));

  Run_harness& p = Make_harness();
  p.Start_playback();
  p.Run(6000, [](int) { return std::vector<int>{}; });
  EXPECT_EQ(p.handed_over_to, Scene_id::Menu);
  EXPECT_EQ(By_run_frame(p), recorded);
}

// The slow loader really outlasts the loading loop: the first draw gives up after 200 passes and
// neither draws nor readies the run.
TEST_F(ReplayTest, TheSlowLoaderOutlastsOneLoadingLoop) {
  Run_harness& h = Make_harness(Run_loader::Slow);
  h.Start_recording(Run_params{});
  h.Pass();
  ASSERT_NE(h.game(), nullptr);
  EXPECT_FALSE(h.game()->ready);
  EXPECT_GT(PendingAsyncLoads(), 0);
  Until_ready(h);
  EXPECT_EQ(h.run()->frame, 0) << "no update before the run is ready";
}
