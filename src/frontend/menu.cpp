#include "frontend/menu.h"

#include "platform/drawing.h"
#include "platform/text.h"
#include "platform/time_random.h"
#include "shell/controller.h"
#include "shell/replay_main.h"
#include "shell/stg_set.h"

namespace {
const wchar_t* const kItems[] = {L"Start", L"Extra Start", L"Practice Start", L"Replay",
                                 L"Result",  L"Music Room",  L"Option",         L"Quit"};
constexpr int kItem_count = 8;
constexpr int kIdle_frames = 900;
}  // namespace

Menu::Menu(ISceneChanger* changer)
    : Stand_in_scene(changer, L"Menu", {L"Up/Down: choose   Z: select   (idle: demonstration)"}) {}

void Menu::Update() {
  const Controller& c = Controller::Get_instance();
  bool any = false;
  for (int k = 0; k < Key_id::kCount; ++k) any = any || c.held[c.map[k]] > 0;
  idle = any ? 0 : idle + 1;
  if (Pressed(Key_id::Down)) cursor = (cursor + 1) % kItem_count;
  if (Pressed(Key_id::Up)) cursor = (cursor + kItem_count - 1) % kItem_count;
  if (Pressed(Key_id::Shot)) Select();
  if (Pressed(Key_id::Bomb)) cursor = kItem_count - 1;
  if (idle >= kIdle_frames) {
    idle = 0;
    Start_demo();
  }
}

void Menu::Select() {
  STG_set& set = STG_set::Get_instance();
  switch (cursor) {
    case 0:
    case 1:
    case 2:  // a play start
      set.practice = cursor == 2;
      set.extra = cursor == 1;
      set.replay_record = true;
      set.replay_play = false;
      set.demo = false;
      changer->ChangeScene(Scene_id::Char_sel);
      break;
    case 3:
      set.replay_room_mode = 0;
      set.practice = false;
      set.extra = false;
      set.replay_record = false;
      set.replay_play = true;
      changer->ChangeScene(Scene_id::ReplayRoom);
      break;
    case 4:
      set.rank_entry = false;
      changer->ChangeScene(Scene_id::Result);
      break;
    case 5:
      changer->ChangeScene(Scene_id::Music_room);
      break;
    case 6:
      changer->ChangeScene(Scene_id::Config);
      break;
    default:
      changer->ChangeScene(Scene_id::Exit);
      break;
  }
}

void Menu::Start_demo() {
  int n = RandomUpTo(30000) / 10000;
  if (n == 3) n = 2;
  Replay_main& replay = Replay_main::Get_instance();
  // Without its file the demonstration is skipped.
  if (!replay.Load_demo(n)) return;
  STG_set& set = STG_set::Get_instance();
  set.replay_room_mode = 0;
  set.extra = false;
  set.replay_record = false;
  set.replay_play = true;
  set.demo = true;
  set.assist_mode = false;
  set.difficulty = replay.header.difficulty;
  set.character = replay.header.character;
  set.practice = (replay.header.practice & 0xFF) != 0;
  set.stage = set.practice ? replay.header.stage : 1;
  set.seed = replay.header.seed;
  changer->ChangeScene(Scene_id::Game);
}

void Menu::Draw() {
  Stand_in_scene::Draw();
  for (int i = 0; i < kItem_count; ++i) {
    const int color = i == cursor ? MakeColorValue(255, 255, 100) : MakeColorValue(160, 160, 160);
    DrawTextLine(80, 160 + 28 * i, kItems[i], color);
  }
}
