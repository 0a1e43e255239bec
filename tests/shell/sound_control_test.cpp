#include "shell/sound_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cwchar>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/sound_internal.h"
#include "platform/window.h"
#include "shell/save_dat.h"
#include "support/kit_fixture.h"
#include "support/run_fixture.h"

// Records every sound call as text: "load path", "play h type top", "stop h", "vol v h", "loop ms h",
// "release h". Loads hand out 100, 101, ... or -1 for the paths in `missing`.
class Recording_sound_kit : public Sound_kit {
 public:
  int Load(const std::string& path, int buffers, int) override {
    log.push_back("load " + path + " " + std::to_string(buffers));
    return missing.count(path) ? -1 : next_handle++;
  }
  int Play(int h, int type, int top) override { return Note("play", h, type, top); }
  int Stop(int h) override { return Note("stop", h); }
  int Is_playing(int h) override { return sounding.count(h) ? sounding[h] : 0; }
  int Set_volume(int v, int h) override { return Note("vol", v, h); }
  int Set_loop_start(int ms, int h) override { return Note("loop", ms, h); }
  int Release(int h) override { return Note("release", h); }

  std::vector<std::string> log;
  std::map<int, int> sounding;  // IsSoundPlaying's answer by handle
  std::set<std::string> missing;
  int next_handle = 100;

 private:
  template <typename... Ints>
  int Note(const std::string& op, Ints... values) {
    std::string entry = op;
    ((entry += " " + std::to_string(values)), ...);
    log.push_back(entry);
    return 0;
  }
};

using Log = std::vector<std::string>;
const std::wstring kRange_message = L"曲データの範囲オーバー";

class Sound_control_test : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    sound = Make(kit, 180, 255);
  }
  static std::unique_ptr<Sound_control> Make(Sound_kit& k, int bgm_volume, int se_volume) {
    return std::unique_ptr<Sound_control>(new Sound_control(k, bgm_volume, se_volume));
  }
  void TearDown() override {
    sound.reset();
    HeadlessKitTest::TearDown();
  }
  int Range_messages() const {
    int n = 0;
    for (const auto& line : headless::DebugLines()) n += line.find(kRange_message) != std::wstring::npos;
    return n;
  }
  // Plays track t and forgets the calls it made.
  void Start(int t) {
    sound->Play_bgm(t);
    kit.log.clear();
  }

  Recording_sound_kit kit;
  std::unique_ptr<Sound_control> sound;
};

TEST_F(Sound_control_test, EffectRequestsPlayOncePerPassAtTheLastVolume) {
  struct Case {
    const char* name;
    int se_volume;
    std::vector<std::pair<int, int>> requests;  // (slot, volume) in order
    std::map<int, int> sounding;
    Log expected;
  };
  // Slot 30: base 230, handle 129 after Load_se (slot 22 loads nothing); slot 40: base 150, handle 139; slot 0: base 255.
  const Case cases[] = {
      {"no request, no play", 255, {}, {}, {}},
      {"two requests, one play at the second volume", 255, {{30, 100}, {30, 200}}, {}, {"play 129 1 1", "vol 180 129"}},
      {"a slot still sounding is restarted", 255, {{30, 255}}, {{129, 1}}, {"stop 129", "play 129 1 1", "vol 230 129"}},
      {"slot 40 plays over itself", 255, {{40, 255}}, {{139, 1}}, {"play 139 1 1", "vol 150 139"}},
      {"master volume 0 drops the request", 0, {{30, 255}}, {}, {}},
      {"single-precision factors: 255 x 51 x 155 gives 31", 51, {{0, 155}}, {}, {"play 100 1 1", "vol 31 100"}},
      {"slots outside 0..53 are ignored", 255, {{54, 255}, {-1, 255}}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    kit = Recording_sound_kit();
    sound = Make(kit, 180, c.se_volume);
    sound->Load_se();
    kit.log.clear();
    kit.sounding = c.sounding;
    for (auto [slot, volume] : c.requests) sound->Play_se(slot, volume);
    sound->Update_se();
    EXPECT_EQ(kit.log, c.expected);
    for (const Se_slot& slot : sound->se) EXPECT_EQ(slot.request, 0);
    // Played once: the next pass plays nothing.
    kit.log.clear();
    sound->Update_se();
    EXPECT_TRUE(kit.log.empty());
  }
}

TEST_F(Sound_control_test, LoadSeFillsEverySlotButTheSilentOne) {
  kit.missing.insert("dat/se/thrill.wav");
  sound->Load_se();
  EXPECT_EQ(kit.log.size(), 53u);
  EXPECT_EQ(sound->se[22].handle, 0);
  EXPECT_EQ(sound->se[static_cast<int>(Se_id::Thrill)].handle, -1);
  EXPECT_NE(sound->se[34].handle, sound->se[30].handle);
  EXPECT_EQ(kit.log[29], "load dat/se/e_shot_00.wav 3");  // slot 30
  EXPECT_EQ(kit.log[33], "load dat/se/e_shot_00.wav 3");  // slot 34 (22 loads nothing)
  EXPECT_EQ(kit.log[37], "load dat/se/1up.wav 3");        // slot 38, Extend
}

// Every track and effect the tables name loads from the sample set through the real kit: a name
// with no file behind it, or a file the kit refuses, fails here.
class Sound_sample_set_test : public RunTest {};

TEST_F(Sound_sample_set_test, EveryNamedTrackAndEffectLoads) {
  Sound_control& sound = Sound_control::Get_instance();
  headless::ClearDebugLines();
  sound.Load_se();
  int named = 0;
  for (int s = 0; s < kSe_count; ++s) {
    if (Sound_control::Se_file(s) == nullptr) continue;
    ++named;
    EXPECT_GT(sound.se[s].handle, 0) << "effect " << s << ": dat/se/" << Sound_control::Se_file(s);
  }
  EXPECT_EQ(named, kSe_count - 1);  // one slot is silent
  for (int t = 0; t < kBgm_count; ++t) {
    sound.bgm[t].handle = 0;
    sound.Load_bgm(t);
    EXPECT_GT(sound.bgm[t].handle, 0) << "track " << t;
  }
  EXPECT_TRUE(headless::DebugLines().empty());
}

// On the real kit a reset frees every sound the manager loaded, each once; one with the kit down
// leaves the dead kit's handles alone.
TEST_F(Sound_sample_set_test, ResetFreesTheKitsSoundsOnceAndNoneOfAKitThatIsDown) {
  Sound_control& sound = Sound_control::Get_instance();
  const int live = LiveSoundHandles(), doubles = SoundDoubleReleases();
  sound.Load_se();
  sound.Load_bgm(2);
  sound.Play_bgm(1);
  ASSERT_EQ(LiveSoundHandles(), live + kSe_count - 1 + 2);
  sound.Reset();
  EXPECT_EQ(LiveSoundHandles(), live);
  sound.Reset();  // holds nothing now
  EXPECT_EQ(SoundDoubleReleases(), doubles);

  sound.Load_se();
  ShutdownKit();
  sound.Reset();
  EXPECT_EQ(SoundDoubleReleases(), doubles);
}

TEST_F(Sound_control_test, StartingATrackStopsTheOtherAndMarksItHeard) {
  SAVE_dat::Get_instance().data.bgm_heard[3] = 0;
  Start(0);
  sound->Play_bgm(3);
  EXPECT_EQ(kit.log, (Log{"stop 100", "release 100", "load dat/b_m/03.ogg 3", "loop 5000 101", "play 101 3 1",
                          "vol 162 101"}));  // trunc(230 * 180 / 255.0)
  EXPECT_EQ(sound->current_bgm, 3);
  EXPECT_EQ(sound->bgm[0].handle, 0);
  EXPECT_EQ(sound->bgm[0].playing, 0);
  EXPECT_EQ(SAVE_dat::Get_instance().data.bgm_heard[3], 1);

  // The table's empty cell names the title track: 200 * 180 / 255.0 = 141.2.
  sound->Play_scene_bgm(1, 2);
  EXPECT_EQ(sound->current_bgm, 0);
  EXPECT_EQ(kit.log.back(), "vol 141 102");
}

TEST_F(Sound_control_test, OutOfRangeTracksAndCellsReportAndChangeNothing) {
  Start(5);
  sound->Play_bgm(19);
  sound->Play_bgm(-1);
  sound->Play_scene_bgm(10, 0);
  sound->Play_scene_bgm(0, 3);
  sound->Request_bgm(-1, 0);
  sound->Request_bgm(0, 3);
  EXPECT_EQ(Range_messages(), 6);
  EXPECT_TRUE(kit.log.empty());
  EXPECT_EQ(sound->current_bgm, 5);
  EXPECT_TRUE(sound->Is_bgm_playing());
  for (const Bgm_record& b : sound->bgm) EXPECT_EQ(b.delayed, 0);
}

TEST_F(Sound_control_test, DelayedStartComesInTheTenthPassAndSurvivesAStop) {
  Start(1);
  // Pass P: the request during the scene update, then the pass's own music step.
  sound->Request_bgm(3, 2);
  EXPECT_FALSE(sound->Is_bgm_playing());
  EXPECT_EQ(sound->current_bgm, -1);
  for (int pass = 0; pass < 10; ++pass) {
    if (pass == 4) sound->Stop_bgm();  // a stop in between does not cancel it
    sound->Update_bgm();
    ASSERT_FALSE(sound->Is_bgm_playing()) << "pass P+" << pass;
  }
  sound->Update_bgm();  // pass P+10
  EXPECT_TRUE(sound->bgm[7].playing);
  EXPECT_EQ(sound->current_bgm, 7);
  EXPECT_EQ(sound->bgm[7].delayed, 0);
}

TEST_F(Sound_control_test, PauseKeepsTheTrackAndResumeContinuesUnfaded) {
  Start(0);
  sound->Set_bgm_fade(100);
  EXPECT_EQ(kit.log, (Log{"vol 55 100"}));  // trunc(200 * 180 / 255.0 * 100 / 255.0)
  kit.log.clear();

  sound->Pause_bgm();
  EXPECT_EQ(kit.log, (Log{"stop 100"}));
  EXPECT_FALSE(sound->Is_bgm_playing());
  EXPECT_EQ(sound->bgm[0].handle, 100);
  EXPECT_EQ(sound->current_bgm, 0);
  kit.log.clear();

  sound->Set_bgm_fade(50);  // nothing playing: only the factor changes
  EXPECT_EQ(sound->bgm_fade, 50);
  EXPECT_TRUE(kit.log.empty());

  // Still faded to 50: resuming and starting ignore the fade.
  sound->Resume_bgm();
  EXPECT_EQ(kit.log, (Log{"loop 13935 100", "play 100 3 0", "vol 141 100"}));
  EXPECT_TRUE(sound->Is_bgm_playing());
  kit.log.clear();
  sound->Play_bgm(3);
  EXPECT_EQ(kit.log.back(), "vol 162 101");  // trunc(230 * 180 / 255.0)
  kit.log.clear();

  sound->Set_bgm_fade(300);
  EXPECT_EQ(sound->bgm_fade, 255);
  EXPECT_EQ(kit.log, (Log{"vol 162 101"}));
}

TEST_F(Sound_control_test, StopForgetsTheTrackDeleteKeepsIt) {
  Start(2);
  sound->Delete_bgm();
  EXPECT_EQ(kit.log, (Log{"stop 100", "release 100"}));
  EXPECT_EQ(sound->current_bgm, 2);
  EXPECT_EQ(sound->bgm[2].handle, 0);

  Start(2);  // reloads the released file
  sound->Stop_bgm();
  EXPECT_EQ(sound->current_bgm, -1);
  kit.log.clear();
  sound->Resume_bgm();  // no current track: nothing
  EXPECT_TRUE(kit.log.empty());
}

// A stage preloads tracks it may never play; the delete at the run's end releases them too, while
// a stop leaves them for the stage to start.
TEST_F(Sound_control_test, DeleteReleasesPreloadedTracksStopKeepsThem) {
  sound->Load_bgm(7);
  Start(2);
  sound->Stop_bgm();
  EXPECT_EQ(kit.log, (Log{"stop 101", "release 101"}));
  EXPECT_EQ(sound->bgm[7].handle, 100);
  kit.log.clear();
  sound->Delete_bgm();
  EXPECT_EQ(kit.log, (Log{"release 100"}));
  EXPECT_EQ(sound->bgm[7].handle, 0);
}

// The fixtures reset the shared manager through If_built: a manager of a test's own, ending, must
// not hide it.
TEST_F(Sound_control_test, TheSharedManagerIsFoundAfterATestsOwnEnds) {
  Sound_control& shared = Sound_control::Get_instance();
  sound.reset();
  EXPECT_EQ(Sound_control::If_built(), &shared);
}

TEST_F(Sound_control_test, MasterVolumesFromTheSaveAreHeldInRange) {
  const auto loud = Make(kit, 1000, -5);
  EXPECT_EQ(loud->bgm_volume, 255);
  EXPECT_EQ(loud->se_volume, 0);
}

// The tests' fixture resets the shared manager with this between tests, so it must leave nothing of
// what came before: a manager used in every way compares equal, byte for byte, to a new one. On the
// way it stops the playing track and releases each handle it holds once: the effects (one failed to
// load), a track preloaded and never played and the playing one; not the track a stop released.
TEST_F(Sound_control_test, ResetReleasesWhatItHoldsAndLeavesTheManagerAsANewOne) {
  static_assert(std::has_unique_object_representations_v<Sound_state>, "compared byte for byte");
  SAVE_dat& save = SAVE_dat::Get_instance();
  const int saved_bgm_volume = save.data.bgm_volume, saved_se_volume = save.data.se_volume;
  save.data.bgm_volume = 100;
  save.data.se_volume = 400;
  const auto fresh = Make(kit, 100, 400);
  const auto as_new = [&] {
    return std::memcmp(static_cast<const Sound_state*>(sound.get()), static_cast<const Sound_state*>(fresh.get()),
                       sizeof(Sound_state)) == 0;
  };

  kit.missing.insert("dat/se/thrill.wav");
  sound->Load_se();          // 52 effects: 100..151
  sound->Load_bgm(7);        // 152
  Start(3);                  // 153
  sound->Request_bgm(2, 1);  // stops and releases 153
  sound->Play_bgm(5);        // 154
  sound->Play_se(Se_id::Bom_01, 77);
  sound->Set_bgm_fade(40);
  sound->se_gain = 9;
  sound->scene_bgm[0][0] = 12;
  kit.log.clear();
  sound->Reset();
  Log expected = {"stop 154", "release 154", "release 152"};
  for (int h = 100; h <= 151; ++h) expected.push_back("release " + std::to_string(h));
  EXPECT_EQ(kit.log, expected);
  EXPECT_EQ(sound->bgm_volume, 100) << "the master volumes come from the save";
  EXPECT_TRUE(as_new());

  // Again, with the kit down: the handles a used manager holds are the dead kit's.
  sound->Load_se();
  sound->Play_bgm(1);
  kit.log.clear();
  ShutdownKit();
  sound->Reset();
  EXPECT_TRUE(kit.log.empty()) << "a reset with the kit down releases nothing";
  EXPECT_TRUE(as_new());
  save.data.bgm_volume = saved_bgm_volume;
  save.data.se_volume = saved_se_volume;
}
