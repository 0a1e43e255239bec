/*
 * Runs the replay room in one of two flows, chosen by mode in Initialize. Browsing lists the slot
 * headers that Read_slots gathered; Watch loads one, sets STG_set from its header and fades to the
 * game. Saving walks save_step through the question, the slot list, the overwrite question and the
 * name, then writes through Replay_main and fades to the unlock scene. While fading is set, Update
 * only counts fade_frame and changes scene once the delay for next_scene has passed. Draw_fade
 * paints every fade and is also the place that ends the opening fade-in.
 */
#include "frontend/replay_room.h"

#include <string>

#include "frontend/fade_rect.h"
#include "frontend/front_keys.h"
#include "frontend/front_sounds.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/wide_format.h"
#include "platform/window.h"
#include "shell/char_info.h"
#include "shell/disk_file.h"
#include "shell/font_name.h"
#include "shell/outside_load_text.h"
#include "shell/replay_main.h"
#include "shell/sound_control.h"

namespace {

// Rows are 25 pixels apart, and a scroll to a new row takes 20 frames.
constexpr int kList_slide = 20;  // frames a list scroll takes
constexpr int kRow_height = 25;
// The list is indexed by the header's difficulty; the spaces pad each entry to the column's six
// characters.
const wchar_t* const kDifficulty_texts[7] = {L"  EASY", L"NORMAL", L"  HARD", L"UNREAL", L"  E_EX", L" EXTRA", L" AB_EX"};
const wchar_t kList_header[] = L"00:----DataName:Character:--Diff:Stage:----Score:--Day";

int White() { return MakeColorValue(255, 255, 255); }
int List_green() { return MakeColorValue(10, 20, 10); }

// The list's stage column: how far the run went, or the stage a practice run played.
std::wstring Stage_text(const Replay_slot_info& slot) {
  // Stages 7 and 8 are tested before practice, so they show as EX or AllEX in every case.
  // Otherwise a full run to stage 4 shows "01~04", and stage 0 shows ALL.
  if (slot.stage == 7) return L"   EX";
  if (slot.stage == 8) return L"AllEX";
  if (slot.practice) return FormatWide(L"   %02d", slot.stage);
  if (slot.stage == 0) return L"  ALL";
  return FormatWide(L"01~%02d", slot.stage);
}

// The band, the dimming below the selected line and the selection's outline of a slot list whose
// selected line sits at `top`.
void Draw_list_frame(int top) {
  // With top 50, the band covers y 0 to 45, the outlined selection is 45 to 75, and everything
  // from 75 down is dimmed.
  DrawRectangle(0, 0, 640, top - 5, List_green(), 1);
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(0, top + 25, 640, 480, List_green(), 1);
  SetBlendState(kBlendNone, 0);
  DrawRectangle(0, top - 5, 640, top + 25, MakeColorValue(130, 140, 130), 0);
}

}  // namespace

ReplayRoom::ReplayRoom(ISceneChanger* changer, int replay_room_mode) : BaseScene(changer), mode(replay_room_mode) {
  OUTSIDE_Load_text& text = OUTSIDE_Load_text::Get_instance();
  const CHAR_info& chars = CHAR_info::Get_instance();
  for (int c = 0; c < 3; ++c) text.Load_first_line(char_names[c], chars.Name_file(c));
  // Texts used: 0 is the save question, 1 and 2 yes and no, 3 the slot title, 4 the overwrite
  // question, 5 the name prompt, and 6 to 8 the message that the run cannot be saved.
  for (int i = 0; i < 9; ++i) text.Load_line(texts[i], kLine_chars, "text_dat/Replayroom/replayroom.txt", 9, i);
}

void ReplayRoom::Initialize() {
  cursor = 0;
  fading = true;
  fade_frame = 0;
  fade_length = 30;
  // next_scene kFade_in marks the opening fade, which Draw_fade ends itself; Update has no scene
  // change for it.
  next_scene = kFade_in;
  list_mover = Slide_move{};
  save_step = kAsk;
  ask_choice = overwrite_choice = 0;
  name.Clear();
  // Any mode other than Browse, No_save included, takes the save flow.
  save_flow = mode != Replay_room_mode::Browse ? 1 : 0;
  background = LoadImageHandle("dat/img/op/replay_room_00.png");
  const std::wstring& face = m_Font_name::Get_instance().common;
  font_small = CreateFontToHandle(face, 16, 6, 3);
  font_large = CreateFontToHandle(face, 26, 6, 3);
  Read_slots();
}

void ReplayRoom::Read_slots() {
  Replay_main& replay = Replay_main::Get_instance();
  for (int n = 1; n <= kSlots; ++n) {
    Make_folder("replay_dat");
    Replay_slot_info& slot = slots[n - 1];
    slot = Replay_slot_info{};
    // Only a header the game could have recorded is listed: its fields index the texts below.
    const Replay_slot_state state = replay.Read_list_header(n);
    // A slot counts as taken even when its header is not valid, so saving over a damaged file
    // still asks first; only a valid header sets exists.
    slot.taken = state != Replay_slot_state::Empty;
    if (state != Replay_slot_state::Valid) continue;
    const Replay_header& h = replay.list_header;
    slot.exists = true;
    // The name codes are narrowed to bytes, and each is drawn as code + 32.
    for (int i = 0; i < 12; ++i) slot.name[i] = static_cast<uint8_t>(h.name[i]);
    slot.score = h.score;
    slot.stage = h.stage;
    for (int i = 0; i < 6; ++i) slot.date[i] = h.date[i];
    slot.difficulty = h.difficulty;
    slot.character = h.character;
    slot.seed = h.seed;
    // Only the low byte of the practice field counts, as in Watch.
    slot.practice = (h.practice & 0xFF) != 0;
  }
}

void ReplayRoom::Finalize() {
  ReleaseKitHandle(font_small);
  ReleaseKitHandle(font_large);
  ReleaseImageHandle(background);
  font_small = font_large = background = 0;
}

void ReplayRoom::Update() {
  if (!fading) {
    if (save_flow)
      Update_save();
    else
      Update_browse();
  } else {
    // Input is skipped for the whole fade.
    ++fade_frame;
  }
  list_mover.Step();
  if (!fading) return;
  struct Leave {
    int next;
    int delay;
    Scene_id scene;
  };
  // The delays match the drawn fades: to the game, the black reaches 255 at frame 60; to the menu,
  // at frame 20, leaving at 30; to the unlocks, 2.125 × 120 = 255, leaving at 130.
  static constexpr Leave kLeaves[] = {{kTo_game, 60, Scene_id::Game},
                                      {kTo_menu, 30, Scene_id::Menu},
                                      {kTo_unlocks, 130, Scene_id::Secret_mode}};
  for (const Leave& l : kLeaves) {
    if (next_scene == l.next && fade_frame >= l.delay) {
      Sound_control::Get_instance().Stop_bgm();
      changer->ChangeScene(l.scene);
    }
  }
}

// Scrolling by 25 × cursor keeps the selected row at the list's top line (50 when browsing, 100
// when choosing a slot).
void ReplayRoom::Move_list() { list_mover.Start(0, kRow_height * cursor, kList_slide); }

void ReplayRoom::Start_fade(int next, int length) {
  fading = true;
  fade_frame = 0;
  fade_length = length;
  next_scene = next;
}

// A Shot that decides something (a replay to watch, an answer, a slot) wins over a Bomb or Pause
// pressed on the same frame: run after it, the cancel would move the cursor to EXIT under a fade
// that already starts the playback, or take back the step just taken.
void ReplayRoom::Update_browse() {
  // The Up entry steps by kExit in a cycle of kExit + 1, which is one line back: from slot 0 it
  // goes to EXIT.
  if (Step_cursors({{Key_id::Up, &cursor, kExit, kExit + 1}, {Key_id::Down, &cursor, 1, kExit + 1}},
                   kRepeat_replay_list))
    Move_list();
  if (Key_pressed(Key_id::Shot)) {
    if (cursor == kExit) {
      Start_fade(kTo_menu, 30);
      Play_cancel_sound();
      return;
    }
    // Shot on a slot with no replay falls through to the cancel check.
    if (slots[cursor].exists) {
      Watch();
      // If Watch failed, no fade has started, and the cancel keys are still read on this frame.
      if (fading) return;
    }
  }
  if (Cancel_pressed()) {
    if (cursor == kExit) {
      Start_fade(kTo_menu, 30);
    } else {
      cursor = kExit;
      Move_list();
    }
    Play_cancel_sound();
  }
}

void ReplayRoom::Watch() {
  Replay_main& replay = Replay_main::Get_instance();
  // The file may have gone or changed since the list was read: then the room stays as it was.
  if (!replay.Load(cursor + 1)) {
    Play_cancel_sound();
    return;
  }
  const Replay_header& h = replay.header;
  STG_set& set = STG_set::Get_instance();
  set.assist_mode = false;
  set.difficulty = h.difficulty;
  set.character = h.character;
  // A practice replay restarts at its recorded stage, a full run below stage 7 starts from stage
  // 1, and stages 7 and 8 play the extra stage from 7.
  if ((h.practice & 0xFF) != 0) {
    set.stage = h.stage;
    set.practice = true;
    set.extra = false;
  } else if (h.stage < 7) {
    set.stage = 1;
    set.practice = false;
    set.extra = false;
  } else {
    set.stage = 7;
    set.practice = false;
    set.extra = true;
  }
  set.seed = h.seed;
  Start_fade(kTo_game, fade_length);
  Play_decide_sound();
}

ReplayRoom::Answer ReplayRoom::Answer_question(int& choice) {
  if (Key_pressed_or_repeated(Key_id::Left, kRepeat_question) || Key_pressed_or_repeated(Key_id::Right, kRepeat_question)) {
    // XOR with 1 flips the choice between 0 (yes) and 1 (no).
    choice ^= 1;
    Play_move_sound();
  }
  // Shot is read first, so on the same frame it wins over Bomb or Pause.
  if (Key_pressed(Key_id::Shot)) return choice == 0 ? kYes : kNo;
  return Cancel_pressed() ? kNo : kUndecided;
}

void ReplayRoom::Update_save() {
  if (mode == Replay_room_mode::No_save) {
    // With no save possible, Shot and the cancel keys both go straight to the unlock scene.
    if (Key_pressed(Key_id::Shot) || Cancel_pressed()) {
      Start_fade(kTo_unlocks, 130);
      Play_cancel_sound();
    }
    return;
  }
  switch (save_step) {
    case kAsk:
      switch (Answer_question(ask_choice)) {
        case kYes:
          save_step = kChoose_slot;
          Play_decide_sound();
          break;
        case kNo:
          Start_fade(kTo_unlocks, 130);
          Play_cancel_sound();
          break;
        default: break;
      }
      break;
    case kChoose_slot:
      if (Step_cursors({{Key_id::Up, &cursor, kSlots - 1, kSlots}, {Key_id::Down, &cursor, 1, kSlots}},
                       kRepeat_replay_list))
        Move_list();
      if (Key_pressed(Key_id::Shot)) {
        // An empty slot skips the overwrite question and goes straight to the name.
        save_step = slots[cursor].taken ? kConfirm_overwrite : kEnter_name;
        Play_decide_sound();
      } else if (Cancel_pressed()) {
        save_step = kAsk;
        Play_cancel_sound();
      }
      break;
    case kConfirm_overwrite:
      switch (Answer_question(overwrite_choice)) {
        case kYes:
          save_step = kEnter_name;
          Play_decide_sound();
          break;
        case kNo:
          save_step = kChoose_slot;
          Play_cancel_sound();
          break;
        default: break;
      }
      break;
    case kEnter_name:
      Update_name();
      break;
    default:
      break;
  }
}

void ReplayRoom::Update_name() {
  if (name.Update()) {
    Replay_main& replay = Replay_main::Get_instance();
    // All twelve codes are copied, and places past the name's length are 0.
    for (int i = 0; i < kName_length; ++i) replay.header.name[i] = name.codes[i];
    // The slot number in the header is 1-based, matching the one passed to Save.
    replay.header.slot = cursor + 1;
    // A failed write keeps the records: the name stays and another slot can be tried.
    if (!replay.Save(cursor + 1)) {
      PrintDebugText(L"ReplayRoom : スロット%02dへのリプレイのセーブに失敗しました", cursor + 1);
      save_step = kChoose_slot;
      return;
    }
    Start_fade(kTo_unlocks, 130);
    return;
  }
  // This runs only when Shot did not end the name. Bomb on an empty name goes back to the slot
  // list.
  if (Key_pressed(Key_id::Bomb)) {
    if (!name.Remove_last()) save_step = kChoose_slot;
    Play_cancel_sound();
  }
  // Pause throws the whole name away, so a return to this step starts empty.
  if (Key_pressed(Key_id::Pause)) {
    name.Clear();
    save_step = kChoose_slot;
    Play_cancel_sound();
  }
}

void ReplayRoom::Draw() {
  DrawImageAt(0, 0, background, 1);
  if (save_flow)
    Draw_save();
  else
    Draw_list();
  Draw_fade();
}

void ReplayRoom::Draw_slot_line(int n, float y) const {
  const Replay_slot_info& s = slots[n - 1];
  const int top = static_cast<int>(y);
  // Taken slots whose header was not valid are also shown with dashes.
  if (!s.exists) {
    DrawFormattedTextWithFont(20, top, White(), font_small,
                              L"%02d:------------:---------:------:-----:---------:-----", n);
    return;
  }
  const uint8_t* c = s.name;
  const std::wstring stage = Stage_text(s);
  // Each name byte is printed as code + 32. The score is zero-padded to nine digits, and date[1]
  // and date[2] fill the last column.
  DrawFormattedTextWithFont(20, top, White(), font_small, L"%02d:%c%c%c%c%c%c%c%c%c%c%c%c:%s:%s:%s:%09d:%02d/%02d", n,
                            c[0] + 32, c[1] + 32, c[2] + 32, c[3] + 32, c[4] + 32, c[5] + 32, c[6] + 32, c[7] + 32,
                            c[8] + 32, c[9] + 32, c[10] + 32, c[11] + 32, char_names[s.character],
                            kDifficulty_texts[s.difficulty], stage.c_str(), s.score, s.date[1], s.date[2]);
}

void ReplayRoom::Draw_list() {
  const float my = list_mover.y;
  for (int n = 1; n <= kSlots; ++n) Draw_slot_line(n, 50 + kRow_height * (n - 1) - my);
  // EXIT sits at 50 + 25 × 20, the row after slot 20, so it reaches the top line when the cursor
  // is on kExit.
  DrawTextWithFont(20, static_cast<int>(550 - my), White(), font_small, L"EXIT");
  DrawTextWithFont(0, 50, White(), font_small, L"☆");
  Draw_list_frame(50);
  DrawTextWithFont(20, 20, White(), font_small, kList_header);
}

void ReplayRoom::Draw_question(int line, int x, int colour, int choice) const {
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(90, 90, 550, 200, MakeColorValue(0, 0, 0), 1);
  SetBlendState(kBlendNone, 0);
  DrawTextWithFont(x, 100, colour, font_large, texts[line]);
  const int grey = MakeColorValue(105, 105, 105);
  DrawTextWithFont(200, 150, choice == 0 ? White() : grey, font_large, texts[1]);
  DrawTextWithFont(300, 150, choice == 1 ? White() : grey, font_large, texts[2]);
}

void ReplayRoom::Draw_name_entry() const {
  DrawTextWithFont(10, 50, MakeColorValue(255, 255, 205), font_large, texts[5]);
  SetBlendState(kBlendAlpha, 150);
  DrawRectangle(20, 100, 236, 130, MakeColorValue(0, 0, 0), 1);
  SetBlendState(kBlendNone, 0);
  // Empty places hold code 0 and print as character 32.
  for (int i = 0; i < kName_length; ++i)
    DrawFormattedTextWithFont(20 + 18 * i, 100, White(), font_large, L"%c", name.codes[i] + 32);
  // What Shot would add, at the place it would go.
  SetDrawTint(255, 255, 0);
  // The preview sits at the next place to be filled, 18 pixels per character.
  const int next_x = 20 + 18 * name.length;
  if (name.On_back_cell())
    DrawTextWithFont(next_x, 100, White(), font_large, L"戻");
  else if (name.On_end_cell())
    DrawTextWithFont(next_x, 100, White(), font_large, L"終");
  else
    DrawFormattedTextWithFont(next_x, 100, White(), font_large, L"%c", name.Cursor_code() + 32);
  for (int row = 0; row < Name_grid::kRows; ++row) {
    for (int column = 0; column < Name_grid::kColumns; ++column) {
      const bool under_cursor = row == name.row && column == name.column;
      SetDrawTint(under_cursor ? 255 : 100, under_cursor ? 255 : 100, under_cursor ? 255 : 100);
      // A cell's character is its code plus 32, since (row + 1) × 32 + column equals row × 32 +
      // column + 32, so the grid shows what Shot would add.
      DrawFormattedTextWithFont(20 + 18 * column, 30 * (row + 5), White(), font_large, L"%c",
                                (row + 1) * Name_grid::kColumns + column);
    }
  }
  SetDrawTint(255, 255, 255);
  // The command labels sit on cells (30, 2) and (31, 2): 20 + 18 × 30 = 560, 20 + 18 × 31 = 578,
  // and 30 × (2 + 5) = 210.
  DrawTextWithFont(560, 210, White(), font_small, L"戻");
  DrawTextWithFont(578, 210, White(), font_small, L"終");
  // The outline marks the cursor's cell, 18 by 30 pixels, laid out the same way as the grid above.
  const int x = 20 + 18 * name.column, y = 30 * (name.row + 5);
  DrawRectangle(x, y, x + 18, y + 30, MakeColorValue(255, 105, 105), 0);
}

void ReplayRoom::Draw_save() {
  if (mode == Replay_room_mode::No_save) {
    const int cyan = MakeColorValue(205, 255, 255);
    DrawTextWithFont(50, 150, cyan, font_large, texts[6]);
    DrawTextWithFont(180, 190, cyan, font_large, texts[7]);
    DrawTextWithFont(200, 240, White(), font_small, texts[8]);
    return;
  }
  switch (save_step) {
    case kAsk:
      Draw_question(0, 100, MakeColorValue(185, 235, 255), ask_choice);
      break;
    case kChoose_slot: {
      const float my = list_mover.y;
      for (int n = 1; n <= kSlots; ++n) Draw_slot_line(n, 100 + kRow_height * (n - 1) - my);
      DrawTextWithFont(0, 100, White(), font_small, L"☆");
      Draw_list_frame(100);
      DrawTextWithFont(20, 20, White(), font_large, texts[3]);
      DrawTextWithFont(20, 70, White(), font_small, kList_header);
      break;
    }
    case kConfirm_overwrite:
      Draw_question(4, 120, MakeColorValue(205, 105, 105), overwrite_choice);
      break;
    case kEnter_name:
      Draw_name_entry();
      break;
    default:
      break;
  }
}

void ReplayRoom::Draw_fade() {
  if (!fading) return;
  const double f = fade_frame;
  switch (next_scene) {
    case kTo_game:
      // A white flash that clears, then black.
      Draw_white_fade(f <= 5 ? f * 51 : 255 - (f - 5) * 25.5);
      // The black starts at frame 41 and reaches 255 at frame 60, the frame Update enters the
      // game.
      if (fade_frame >= 41) Draw_black_fade((f - 40) * 12.75);
      break;
    case kTo_menu: Draw_black_fade(f * 12.75); break;
    case kTo_unlocks: Draw_black_fade(f * 2.125); break;
    case kFade_in:
      // The black clears from 255 to 0 over 20 frames; fade_frame is counted in Update, and the
      // fade-in ends here once it passes 19.
      Draw_black_fade(255 - f * 12.75);
      // The next fade counts from 0 again.
      if (fade_frame > 19) {
        fading = false;
        fade_frame = 0;
      }
      break;
    default: break;
  }
}
