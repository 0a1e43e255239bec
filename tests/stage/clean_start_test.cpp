// A run starts clean: built after something else in the process (a test, a pattern probe, another
// run) left muzzle flashes, items, a screen shake, a screen flash or slow motion behind, it plays
// every frame as one built with the managers as a fresh process has them.
#include <functional>
#include <string>
#include <vector>

#include "shell/game_spd.h"
#include "stage/effect_main.h"
#include "stage/flash_screen.h"
#include "stage/item_main.h"
#include "stage/screen_impact.h"
#include "stage/shot_cues.h"
#include "support/run_fixture.h"
#include "support/scripted_player.h"

namespace {

// What a run showed: the state hash of every play frame, and on every pass the screen flash and
// slow motion (the flash is drawn, the hash does not see it).
struct Played {
  std::vector<Run_harness::Frame_hash> hashes;
  std::vector<std::string> passes;
};

struct Leftover {
  const char* what;
  std::function<void()> leave;
};

// Where two runs first differ; empty when they do not.
std::string First_difference(const Played& a, const Played& b) {
  for (size_t i = 0; i < a.passes.size() && i < b.passes.size(); ++i)
    if (a.passes[i] != b.passes[i]) return "flash and slow motion at pass " + std::to_string(i);
  for (size_t i = 0; i < a.hashes.size() && i < b.hashes.size(); ++i)
    if (a.hashes[i].run_frame != b.hashes[i].run_frame || a.hashes[i].hash != b.hashes[i].hash)
      return "the state at play frame " + std::to_string(b.hashes[i].run_frame);
  if (a.passes.size() != b.passes.size() || a.hashes.size() != b.hashes.size()) return "the length of the run";
  return {};
}

class CleanStartTest : public RunTest {
 protected:
  // A practice run of stage 1 played by the scripted player up to play frame 400; `leave` runs
  // after the run is asked for and before the pass that builds it.
  Played Play(const std::function<void()>& leave) {
    Run_harness& h = Make_harness();
    Run_params params;
    params.practice = true;
    params.seed = 20240506;
    h.Start_recording(params);
    leave();
    Played out;
    for (int pass = 0; pass < 3000 && h.handed_over_to == Scene_id::None; ++pass) {
      if (h.run() && h.run()->run_frame >= 400) break;
      if (h.run()) Keep_alive(*h.run());
      h.Pass(h.run() ? Scripted_player_keys(*h.run(), pass) : std::vector<int>{});
      const FLASH_SCREEN& flash = FLASH_SCREEN::Get_instance();
      out.passes.push_back(std::to_string(flash.active) + "," + std::to_string(flash.frame) + "," +
                           std::to_string(flash.colour) + "," + std::to_string(Game_spd::Get_instance().slow));
    }
    out.hashes = h.hashes;
    return out;
  }
};

TEST_F(CleanStartTest, ARunBuiltAfterLeftoversPlaysAsOneBuiltClean) {
  const Played clean = Play([] {});
  ASSERT_GE(clean.hashes.size(), 400u);
  const std::vector<Leftover> leftovers = {
      {"muzzle flashes", [] {
         for (int i = 0; i < 6; ++i) Shot_flash(100.0f + 30 * i, 120.0f, i % 4, 0.0);
       }},
      {"items", [] {
         const int kinds[3] = {Item_kind::Power, Item_kind::Point, Item_kind::Bomb};
         Item_main::Get_instance().Spawn(192.0f, 200.0f, kinds, 3);
       }},
      {"a screen shake", [] { SCREEN_IMPACT::Get_instance().Start(6.0f, 4.0f, 90); }},
      {"a coloured screen flash", [] { FLASH_SCREEN::Get_instance().Set_color(0xFF0000); }},
      {"slow motion", [] {
         Game_spd& speed = Game_spd::Get_instance();
         speed.slow = true;
         speed.counter = speed.divisor * 40;  // a logic frame now, so the run is built on time
       }},
  };
  for (const Leftover& left : leftovers) EXPECT_EQ(First_difference(Play(left.leave), clean), "") << left.what;
}

}  // namespace
