/*
 * Runs the play scene around one STG_main. While background loads are pending, Draw shows an
 * animated loading screen and Update leaves the run untouched. Once the run has drawn with nothing
 * left to load, Update steps it every frame. When the run's state asks to leave, Update saves on
 * the title and exit paths and changes scene; a Restart state rebuilds the run with a date seed.
 */
#include "stage/game.h"

#include <cmath>

#include "platform/drawing.h"
#include "platform/time_random.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"
#include "shell/sound_control.h"
#include "shell/stg_set.h"

namespace {
constexpr double kPi = 3.141592653589;
constexpr double kTwo_pi = 6.283185307178;
}  // namespace

Game::Game(ISceneChanger* scene_changer, std::function<int()> pending)
    : BaseScene(scene_changer), pending_loads(pending ? std::move(pending) : PendingAsyncLoads) {
  run = std::make_unique<STG_main>(pending_loads);
}

void Game::Initialize() {
  load_picture[0] = LoadImageHandle("dat/img/etc/load_back_00.png");
  load_picture[1] = LoadImageHandle("text_img/game/load_back_01.png");
}

void Game::Finalize() {
  run.reset();
  for (int& p : load_picture) {
    ReleaseImageHandle(p);
    p = -1;
  }
}

void Game::Update() {
  if (pending_loads() != 0 || !ready) return;
  switch (run->game_state) {
    case GAME_state::To_title:
      // Only the title and exit paths save; the ending, the result and the replay room go without
      // saving.
      SAVE_dat::Get_instance().Save();
      changer->ChangeScene(Scene_id::Menu);
      return;
    case GAME_state::To_ending:
      changer->ChangeScene(Scene_id::ED_main);
      return;
    case GAME_state::To_result:
      changer->ChangeScene(Scene_id::Result);
      return;
    case GAME_state::To_replay_room:
      changer->ChangeScene(Scene_id::ReplayRoom);
      return;
    case GAME_state::To_exit:
      SAVE_dat::Get_instance().Save();
      changer->ChangeScene(Scene_id::Exit);
      return;
    default:
      break;
  }
  run->Update();
  if (run->game_state != GAME_state::Restart) return;
  // The same run again from the stage it began with, with a seed from the date.
  run.reset();
  DateTimeRecord now;
  ReadLocalDateTime(&now);
  STG_set::Get_instance().seed = Date_seed(now);
  run = std::make_unique<STG_main>(pending_loads);
  // The new run waits for its own first complete draw before it is stepped.
  ready = false;
}

void Game::Draw_loading(int pass) {
  // s repeats every 80 passes and u every 200, so the two pictures bob and swing at different
  // rates.
  const double s = std::sin(pass * 0.078539816339725);
  const double u = std::sin(pass * 0.03141592653589);
  const int alpha = static_cast<int>(150 + 150 * s);
  // Between stages, the cleared run and the board stay visible under smaller pictures.
  if (run->stage_clear) {
    run->Draw_clear();
    run->board->Calc();
    run->board->Draw();
    SetBlendState(kBlendAlpha, alpha);
    DrawImageRotatedF(300.0f, static_cast<float>(400 + 10 * s), 0.8, 0.0, load_picture[1], 1);
    SetBlendState(kBlendNone, 0);
    DrawImageRotatedF(static_cast<float>(200 + 60 * u), 440.0f, 0.4, kPi * u, load_picture[0], 1);
  } else {
    SetBlendState(kBlendAlpha, alpha);
    DrawImageRotatedF(500.0f, static_cast<float>(400 + 10 * s), 1.0, 0.0, load_picture[1], 1);
    SetBlendState(kBlendNone, 0);
    DrawImageRotatedF(static_cast<float>(400 + 150 * u), 440.0f, 0.5, kTwo_pi * u, load_picture[0], 1);
  }
  SetBlendState(kBlendNone, 0);
}

void Game::Draw() {
  // Each pass presents its own frame and keeps sound and window messages going, so one Draw can
  // show up to 200 loading frames.
  for (int pass = 0; pass < kLoading_passes && pending_loads() > 0; ++pass) {
    ClearDrawTarget();
    Draw_loading(pass);
    Sound_control& sound = Sound_control::Get_instance();
    sound.Update_se();
    sound.Update_bgm();
    PresentFrame();
    PumpWindowMessages();
    SleepMs(1);
  }
  // Loads still pending: the loading screen stays, and the run neither draws nor becomes ready.
  if (pending_loads() > 0) return;
  if (image > 0) DrawImageAt(0, 0, image, 1);
  run->Draw();
  run->After_draw();
  if (ready) return;
  // Set only here, once nothing is pending, so the next Update is the run's first step.
  ready = true;
  // The first play frame reads the first record.
  if (Replay_main::Get_instance().playing) Controller::Get_instance().replay_frame = run->run_frame;
}
