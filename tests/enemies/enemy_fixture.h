#pragma once
// A stage test in a game directory of its own, where tests write move files and enemy sheets and
// build managers, and a probe manager whose pattern and behaviour slots can record their calls.
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "enemies/enemy_main.h"
#include "enemies/move_file.h"
#include "stage/stage_fixture.h"
#include "support/temp_dir.h"

// Move-file rows as written in the sample data: a header of two lines, then the body.
inline std::vector<uint8_t> Move_file_bytes(const std::wstring& body, bool bom = true) {
  return Utf16Bytes((bom ? L"\uFEFF" : L"") + std::wstring(L"columns\r\nfree text\r\n") + body);
}

// The manager with a recording pattern: every call of shot slot kProbe_slot logs (enemy, its
// frame, its shot_frame, its state).
class Probe_enemy_main : public Enemy_main {
 public:
  static constexpr int kProbe_slot = 5;
  struct Call {
    int k, frame, shot_frame, state;
  };
  using Enemy_main::Enemy_main;
  void Arm_probe() { shot_func[kProbe_slot] = static_cast<Enemy_op>(&Probe_enemy_main::Record); }
  void Record(int32_t k) {
    const Enemy_record& e = *enemy[k];
    calls.push_back({k, e.frame, e.shot_frame, e.state});
  }
  std::vector<Call> calls;
};

class EnemyTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    old_cwd_ = cwd;
    ASSERT_EQ(chdir(dir_.path().c_str()), 0);
    headless::ClearDebugLines();
  }
  void TearDown() override {
    ASSERT_EQ(chdir(old_cwd_.c_str()), 0);
    StageTest::TearDown();
  }

  void Write_move_file(int stage, int difficulty, const std::wstring& body) {
    dir_.Write(Move_file_path(stage, difficulty, 0), Move_file_bytes(body));
  }
  // A manager for stage 1, difficulty 0, with the given body as its move file.
  std::unique_ptr<Probe_enemy_main> Manager(const std::wstring& body) {
    Write_move_file(1, 0, body);
    auto m = std::make_unique<Probe_enemy_main>(&area_, 1, 0, 0);
    m->Arm_probe();
    return m;
  }
  static bool Debug_line_has(const std::wstring& part) {
    for (const std::wstring& line : headless::DebugLines())
      if (line.find(part) != std::wstring::npos) return true;
    return false;
  }

  Play_rect area_;
  TempDir dir_;
  std::string old_cwd_;
};
