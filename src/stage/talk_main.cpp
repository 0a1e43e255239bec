/*
 * Plays one dialogue. The constructor fixes the speaker ids, portrait offsets, images and colours
 * for the stage and character. Load resets the playback state and reads a numbered script into the
 * rows. Each Update then runs, in order: slide portraits and box, reveal text, advance on a key,
 * end, and run the stage's events. Key prefers the run's recorded counts over the controller's.
 */
#include "stage/talk_main.h"

#include <cwchar>
#include <string>

#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/controller.h"
#include "shell/font_name.h"
#include "shell/sound_control.h"

namespace {
std::string Portrait_path(int set, int index) {
  char path[64];
  // Set and index pick the file, the index padded to two digits: set 10, index 3 gives
  // talk_10_03.png.
  std::snprintf(path, sizeof path, "dat/img/talk/talk_%d_%02d.png", set, index);
  return path;
}
}  // namespace

Talk_main::Talk_main(int stage_, int character_, Play_rect* area_) : area(area_), stage(stage_), character(character_) {
  width = area->x2 - area->x1;
  height = area->y2 - area->y1;
  // Characters 0, 1 and 2 speak as ids 0, 10 and 12. Any other character gets kNo_player, keeps
  // zero offsets and loads no portraits.
  static const int kPlayer_ids[3] = {0, 10, 12};
  static const float kPlayer_offsets[3][2] = {{-10, -20}, {10, -20}, {-10, 0}};
  const bool known_character = character >= 0 && character <= 2;
  player_id = known_character ? kPlayer_ids[character] : kNo_player;
  stage_id = stage;
  third_id = -1;
  if (known_character) {
    player_dx = kPlayer_offsets[character][0];
    player_dy = kPlayer_offsets[character][1];
  }
  switch (stage) {
    case 1:
    case 7:
      stage_dy = -30;
      break;
    case 2:
      stage_dy = -10;
      break;
    case 3:
      if (character == 0) {
        stage_dx = -10;
        stage_dy = -20;
      } else {
        stage_dy = 10;
      }
      break;
    default:
      break;
  }
  Reset();
  // Slots that are not loaded (the ending, an unknown character) hold -1 instead of leftover
  // values.
  for (int& h : player_faces) h = -1;
  for (int& h : stage_faces) h = -1;
  if (stage != kEnding_stage) {
    if (known_character)
      for (int i = 0; i < kPlayer_faces; ++i) player_faces[i] = LoadImageHandle(Portrait_path(player_id, i));
    for (int i = 0; i < kStage_faces; ++i) stage_faces[i] = LoadImageHandle(Portrait_path(stage, i));
  }
  font = CreateFontToHandle(m_Font_name::Get_instance().talk, 13, 6, kFontAntialiasEdge);
  colour_player = MakeColorValue(95, 189, 187);
  colour_stage = MakeColorValue(209, 125, 112);
  colour_third = MakeColorValue(185, 185, 91);
  colour_narration = MakeColorValue(200, 200, 200);
  number = 0;
}

// The owner releases the font; the portraits are the dialogue's own.
Talk_main::~Talk_main() {
  for (int h : player_faces) ReleaseImageHandle(h);
  for (int h : stage_faces) ReleaseImageHandle(h);
}

void Talk_main::Reset() {
  for (Talk_row& r : rows) r = Talk_row{};
  row = 0;
  last_row = 0;
  active = true;
  ended = false;
  end_count = 0;
  text[0][0] = text[1][0] = L'\0';
  reveal[0] = reveal[1] = 0;
  reveal_row = empty_wait = updates = 0;
  for (bool& s : speaker_in) s = false;
  boss_entry = false;
  for (int& f : face) f = 0;
  box_in = false;
  for (int p = 0; p < 2; ++p) {
    slide_x[p] = 300;
    slide_y[p] = 50;
    slide_speed[p] = 20;
  }
  box_d = 20;
  box_speed = 5;
}

void Talk_main::Load(int stage_, int character_, int number_) {
  char path[64];
  std::snprintf(path, sizeof path, "text_dat/talk_dat/talk_%d_%d_%d.txt", stage_, character_, number_);
  // number is set here and Reset leaves it alone, so Run_events finds this dialogue's table entry.
  number = number_;
  Reset();
  Read_script(path);
}

int Talk_main::Key(int key_id) const {
  // With recorded counts set they are used, so a replay advances on the same updates as the live
  // run.
  if (keys) return (*keys)[key_id];
  const Controller& c = Controller::Get_instance();
  if (key_id < 0 || key_id >= Key_id::kCount) return 0;
  const int button = c.map[key_id];
  return button >= 0 && button < 16 ? c.held[button] : 0;
}

void Talk_main::Update() {
  Update_portraits();
  Reveal_text();
  // The key that opened the dialogue does not advance it. A row needs a shown character, except
  // when even the fallback to row 0 has nothing to show: such a script could never end otherwise.
  const bool shown = reveal[0] >= 1 || Nothing_to_show();
  // Shot advances only on its first held frame and Bomb on every odd count (1, 3, 5...), so
  // holding Bomb advances every other update.
  if (updates != 0 && !ended && shown && (Key(Key_id::Shot) == 1 || Key(Key_id::Bomb) % 2 == 1)) {
    row += 1;
    reveal_row += 1;
    reveal[0] = reveal[1] = 0;
    Sound_control::Get_instance().Play_se(Se_id::Talk_00, 255);
  }
  // last_row is the index of the last row read, so a 4-row script has last_row 3 and ends once
  // three presses bring row to 3. A script with no rows has last_row -1 and ends on the first
  // update. All speakers then slide out.
  if (row >= last_row) {
    for (bool& s : speaker_in) s = false;
    ended = true;
  }
  if (ended) {
    end_count += 1;
    // active turns false on the 21st ended update, which leaves time for the slide-out.
    if (end_count > 20) active = false;
  }
  Run_events();
  updates += 1;
  box_in = Current().speaker != third_id;
}

void Talk_main::Update_portraits() {
  for (int p = 0; p < 2; ++p) {
    float& x = slide_x[p];
    float& y = slide_y[p];
    float& speed = slide_speed[p];
    if (speaker_in[p]) {
      // Sliding in, the step shrinks by 0.7 per update from 20 toward 0.5, so the portrait slows
      // as it arrives. Sliding out, the step is 20 - speed, which speeds up as speed climbs back
      // to 20.
      x -= speed;
      if (x < 0) x = 0;
      y -= speed / 5;
      if (y < 0) y = 0;
      speed -= 0.7;
      if (speed < 0.5f) speed = 0.5f;
    } else {
      x += 20 - speed;
      if (x > 300) x = 300;
      y += (20 - speed) / 5;
      if (y > 50) y = 50;
      speed += 0.7;
      if (speed > 20) speed = 20;
    }
  }
  if (box_in) {
    box_d -= box_speed;
    if (box_d < 0) box_d = 0;
    box_speed -= 0.3;
    if (box_speed < 0.1f) box_speed = 0.1f;
  } else {
    box_d += 5 - box_speed;
    if (box_d > 20) box_d = 20;
    box_speed += 0.3;
    if (box_speed > 5) box_speed = 5;
  }
  const Talk_row& r = Current();
  if (r.speaker == player_id) {
    face[0] = r.face;
  } else if (r.speaker == stage_id) {
    face[1] = r.face;
  } else if (r.speaker == third_id) {
    face[2] = r.face;
  }
}

void Talk_main::Reveal_text() {
  const Talk_row& r = rows[Clamp_row(reveal_row)];
  const wchar_t* lines[2] = {r.line1, r.line2};
  for (int i = 0; i < 2; ++i) {
    const int length = static_cast<int>(std::wcslen(lines[i]));
    // Two characters per update, capped at the line's length. The 256-wide buffers hold any
    // 128-character cell with its terminator.
    reveal[i] += 2;
    if (reveal[i] > length) reveal[i] = length;
    std::wmemcpy(text[i], lines[i], reveal[i]);
    text[i][reveal[i]] = L'\0';
  }
  if (r.line1[0] == L'\0') {
    // A row with nothing to show cannot be advanced; after a while the texts fall back to row 0.
    // When row 0 has nothing either, falling back again would hold the dialogue for good.
    empty_wait += 1;
    // After 21 updates on an empty row the texts show row 0 again. updates goes back to 0, so a
    // key press in that same update does not advance.
    if (empty_wait > 20 && !Nothing_to_show()) {
      reveal_row = 0;
      updates = 0;
    }
  }
}
