// The shipped sample move files: every one parses to whole rows ending in "@" (a blank line or a
// stray comma would shift every later row), names only scripts, sprites and items that exist, and
// brings no enemy on a frame at which the stage timer can stand still.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "enemies/move_file.h"
#include "enemies/move_row.h"
#include "support/run_fixture.h"

namespace {

std::u16string Read_utf16le(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::u16string text;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<uint8_t>(bytes[i]) | (static_cast<uint8_t>(bytes[i + 1]) << 8));
  return text;
}

class SampleMoveFilesTest : public RunTest {};

TEST_F(SampleMoveFilesTest, EveryStageFileParsesToWholeRowsOffTheHeldFrames) {
  struct File {
    std::string name;
    int mid_boss, boss;
    bool talk_before_mid;
  };
  std::vector<File> files;
  const int kBosses[7][2] = {{0, 0}, {2000, 4400}, {3000, 5400}, {3100, 6000}, {5000, 8000}, {4250, 6800}, {2400, 3300}};
  for (int s = 1; s <= 6; ++s)
    for (int d = 0; d < 4; ++d) files.push_back({Move_file_path(s, d, 0), kBosses[s][0], kBosses[s][1], s == 6});
  files.push_back({Move_file_path(7, 4, 0), 5100, 8100, true});
  files.push_back({Move_file_path(7, 4, 1), 4400, 6200, true});

  for (const File& f : files) {
    const std::string& path = f.name;  // the run folder links to the sample data
    ASSERT_TRUE(std::filesystem::exists(path)) << f.name;
    const Move_file_tokens tokens = Tokenize_move_file(Read_utf16le(path));
    EXPECT_EQ(Lint_move_file(tokens), std::vector<std::string>{}) << f.name;
    EXPECT_GE(tokens.rows.size(), 20u) << f.name;
    // The boss frames and the dialogue frames beside them hold the timer.
    std::set<int> held = {f.mid_boss, f.boss, f.boss - 1, f.boss + 1};
    if (f.talk_before_mid) held.insert(f.mid_boss - 1);
    std::vector<std::string> findings;
    for (size_t r = 0; r < tokens.rows.size(); ++r) {
      const Enemy_record e = Convert_row(tokens.rows[r], static_cast<int>(r), findings);
      EXPECT_EQ(held.count(e.appear_frame), 0u) << f.name << " row " << r;
      EXPECT_LT(e.appear_frame, f.boss) << f.name << " row " << r;
      EXPECT_LT(e.move_id, Enemy_main::kMove_scripts) << f.name << " row " << r;
      EXPECT_GE(e.hp, 14) << f.name << " row " << r;
    }
    EXPECT_EQ(findings, std::vector<std::string>{}) << f.name;
  }
}

// Every wave of every file comes on and is gone 2000 frames after the stage boss's frame (the timer
// stands still meanwhile, the enemies go on moving): nothing is left hanging about the field.
TEST_F(SampleMoveFilesTest, EveryEnemyComesAndLeavesBeforeTheBossIsOver) {
  struct Run {
    int stage, difficulty, character, boss;
  };
  std::vector<Run> runs;
  const int kBoss[7] = {0, 4400, 5400, 6000, 8000, 6800, 3300};
  for (int s = 1; s <= 6; ++s)
    for (int d = 0; d < 4; ++d) runs.push_back({s, d, 0, kBoss[s]});
  runs.push_back({7, 4, 0, 8100});
  runs.push_back({7, 4, 1, 6200});
  Play_rect area;
  for (const Run& r : runs) {
    Enemy_main m(&area, r.stage, r.difficulty, r.character);
    ASSERT_FALSE(m.enemy.empty()) << r.stage << "/" << r.difficulty;
    for (auto& e : m.enemy) e->shot_id = -1;  // the waves' motion alone: their fire is tested elsewhere
    for (int f = 0; f < r.boss + 2000; ++f) {
      m.Update();
      m.Update_bullets();
      m.Activate_due();
      m.frame = std::min(f + 1, r.boss);
    }
    for (size_t k = 0; k < m.enemy.size(); ++k) {
      EXPECT_GT(m.enemy[k]->frame, 0) << r.stage << "/" << r.difficulty << " enemy " << k;
      EXPECT_EQ(m.enemy[k]->state, Enemy_state::Gone) << r.stage << "/" << r.difficulty << " enemy " << k;
    }
  }
}

// The six stages of each difficulty use every shot pattern, so a run through them shows all of them.
TEST_F(SampleMoveFilesTest, EveryDifficultyUsesEveryShotPattern) {
  for (int d = 0; d < 4; ++d) {
    std::set<int> used;
    for (int s = 1; s <= 6; ++s) {
      const Move_file_tokens tokens = Tokenize_move_file(Read_utf16le(Move_file_path(s, d, 0)));
      std::vector<std::string> findings;
      for (size_t r = 0; r < tokens.rows.size(); ++r)
        used.insert(Convert_row(tokens.rows[r], static_cast<int>(r), findings).shot_id);
    }
    for (int p = 0; p < Enemy_main::kShot_patterns; ++p) EXPECT_EQ(used.count(p), 1u) << "difficulty " << d << " pattern " << p;
  }
}

// A practice run of every stage brings its waves on; they move, leave the field or are shot down.
TEST_F(SampleMoveFilesTest, EveryStageHasWavesThatComeMoveAndLeave) {
  int shot_down = 0;
  for (int stage = 1; stage <= 7; ++stage) {
    Run_params params;
    params.stage = stage;
    params.practice = true;
    params.difficulty = stage == 7 ? 4 : 1;
    STG_main& run = Ready_run(params);
    ASSERT_FALSE(run.enemies->enemy.empty()) << stage;
    int came = 0, gone = 0;
    for (int pass = 0; pass < 1400; ++pass) harness_->Pass(pass % 8 < 6 ? std::vector<int>{kKeyZ} : std::vector<int>{});
    for (const auto& e : run.enemies->enemy) {
      came += e->frame > 0;
      gone += e->state == Enemy_state::Gone;
      shot_down += e->state == Enemy_state::Gone && e->hp <= 0;
    }
    EXPECT_GE(came, 10) << stage;
    EXPECT_GE(gone, 5) << stage;
  }
  EXPECT_GT(shot_down, 0);
}

}  // namespace
