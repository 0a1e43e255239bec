// Records the title menu's three demonstration replays, "dat/demo_dat/demo_00.tnd" to
// "demo_02.tnd", by running the game on the headless kit inside a data folder (the argument). The
// runs have fixed seeds and a fixed date, so one build always writes the same bytes.
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "archive/archive_dir.h"
#include "enemies/enemy_main.h"
#include "game/demo_recording.h"
#include "platform/window.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: record_demos <data folder>\n");
    return 2;
  }
  if (chdir(argv[1]) != 0) {
    std::fprintf(stderr, "record_demos: cannot enter %s\n", argv[1]);
    return 1;
  }
  // The data may be packed: read it as the game does, archives first.
  InstallArchiveLayer();
  UseGameArchiveSettings();
  Run_harness::Start_headless_kit();
  Install_enemy_main();
  SAVE_dat::Get_instance().Init();
  std::error_code ec;
  std::filesystem::create_directories("dat/demo_dat", ec);
  int status = 0;
  for (int n = 0; n < kDemo_count && status == 0; ++n) {
    const Demo_recording recording = Record_demo(n);
    if (!recording.lived) {
      std::fprintf(stderr, "record_demos: demonstration %d lost before stage frame %d with every seed\n", n,
                   kDemo_end_frame);
      status = 1;
    } else if (!Replay_main::Get_instance().Write(Replay_main::Demo_path(n))) {
      std::fprintf(stderr, "record_demos: cannot write %s\n", Replay_main::Demo_path(n).c_str());
      status = 1;
    } else {
      std::printf("%s: seed %d, %zu records\n", Replay_main::Demo_path(n).c_str(), recording.seed,
                  Replay_main::Get_instance().record.size());
      std::fflush(stdout);
    }
    Replay_main::Get_instance().record.clear();
  }
  ShutdownKit();
  return status;
}
