#include "shell/win_main.h"

#include <cstdio>

#include "archive/archive_dir.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/disk_file.h"
#include "shell/font_name.h"
#include "shell/fps_main.h"
#include "shell/game_spd.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/window_texts.h"

namespace {
constexpr wchar_t kVersion[] = L"1.20a";

// One pass after another until the window closes, a frame call fails or the exit scene is built.
void Run_frame_loop(SceneMgr& manager, const Game_parts& parts, int colour_mode) {
  while (Frame_loop_pass(manager, parts, colour_mode)) {
  }
}
}  // namespace

bool Frame_loop_pass(SceneMgr& manager, const Game_parts& parts, int colour_mode) {
  SAVE_dat& save = SAVE_dat::Get_instance();
  if (PumpWindowMessages() != 0) return false;
  // A pass that wants trails clears this flag, and so keeps the picture of the next pass only.
  if (save.clear_screen && ClearDrawTarget() != 0) return false;
  save.clear_screen = true;
  Controller::Get_instance().Update();
  manager.Update();
  if (Game_spd::Get_instance().Is_logic_frame() && parts.logic_frame_update) parts.logic_frame_update();
  if (parts.after_update) parts.after_update();
  // Some draws switch the sampling around themselves, so it is set again every pass.
  SetSamplingMode(colour_mode == 0 ? kSampleBilinear : kSampleNearest);
  manager.Draw();
  if (parts.after_draw) parts.after_draw();
  // The exit scene's picture is drawn but never shown.
  if (manager.exit) return false;
  Sound_control& sound = Sound_control::Get_instance();
  sound.Update_se();
  sound.Update_bgm();
  Game_spd::Get_instance().Count_down();
  Fps_main::Get_instance().Meter_and_limit(parts.limit_rate);
  return PresentFrame() == 0;
}

int WinMain(const Game_parts& parts) {
  InstallArchiveLayer();
  UseGameArchiveSettings();
  EnableLogFile(0);
  // A save or a replay whose writer was killed before its rename left a temporary file behind.
  Remove_stale_temporaries(SAVE_dat::kSave_path);
  for (int slot = 1; slot <= Replay_main::kSlot_count; ++slot) Remove_stale_temporaries(Replay_main::Slot_path(slot));

  SAVE_dat& save = SAVE_dat::Get_instance();
  save.clear_screen = true;
  m_Font_name::Get_instance();
  Window_texts texts;
  Read_first_window(texts);

  Screen_config config = save.config;
  Check_screen_config(config);
  int window_mode = config.window_mode;
  if (window_mode == 2) {
    const int answer = AskYesNoCancel(texts[0], texts[1]);
    if (answer == kAnswerYes) window_mode = 0;
    if (answer == kAnswerNo) window_mode = 1;
    // Cancel: nothing has started, so there is nothing to shut down.
    if (answer == kAnswerCancel) return 0;
  }
  SetScreenMode(kScreenWidth, kScreenHeight, (2 - config.colour_mode) * 16, 60);
  SetWindowIconResource(101);
  SetWindowTitle(Format_window_title(texts[2], kVersion));
  if (config.fullscreen_mode == 1) SetFullscreenScalingMode(1);
  // A mode still 2 (the box gave none of its answers) opens a window.
  ChangeWindowMode(window_mode);
  // A kit that could not start still goes through the steps below: its first present fails, so
  // the frame loop never runs. Only the exit status and the message tell the player.
  const bool started = StartupKit() == 0;
  if (!started) std::fprintf(stderr, "The game cannot start: %s.\n", KitStartupFailure().c_str());
  SelectDrawTarget(kBackBuffer);

  SceneMgr manager(parts.scenes);
  manager.scene->Initialize();
  if (PresentFrame() == 0) Run_frame_loop(manager, parts, config.colour_mode);
  manager.Finalize();
  ShutdownKit();
  return started ? 0 : 1;
}
