// The fixed events of each dialogue, by stage, character and dialogue number: who is on screen,
// faces, the boss's entry, its name caption and the boss music. "At row R" holds while the current
// row is R; "on entering R" holds in the update that advanced into R.
#include "platform/window.h"
#include "shell/sound_control.h"
#include "stage/effect_main.h"
#include "stage/talk_main.h"

namespace {

// Actions other than Caption and Music apply on every update while the current row equals the
// entry's row, not just once.
enum class Talk_action {
  None,
  Player_in,
  Boss_in,      // the boss slides in and enters the field
  Both_in,
  Boss_out,
  Boss_entry,   // the boss enters the field while the dialogue runs
  Player_face,  // value: the face
  Boss_face,
  Caption,      // on entering the row: the boss's name; value: its picture
  Music,        // the boss music starts at the row (stopping the stage music one row before)
};

// The unused slots of an events array default to None at row 0, and None does nothing.
struct Talk_event {
  Talk_action action = Talk_action::None;
  int row = 0;
  int value = 0;
};

// One dialogue's events, keyed by stage, character and dialogue number, with at most eight of
// them.
struct Talk_events {
  int stage, character, number;
  Talk_event events[8];
};

using A = Talk_action;

// clang-format off
const Talk_events kTalk_events[] = {
    {1, 0, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 6, 1}, {A::Music, 19}}},
    {1, 0, 1, {{A::Player_face, 0, 1}, {A::Both_in, 0}}},
    {1, 1, 0, {{A::Player_in, 0}, {A::Boss_in, 2}, {A::Caption, 2, 1}, {A::Music, 8}}},
    {1, 1, 1, {{A::Boss_face, 0, 2}, {A::Both_in, 0}}},
    {1, 2, 0, {{A::Player_in, 0}, {A::Boss_in, 5}, {A::Caption, 7, 1}, {A::Music, 9}}},
    {1, 2, 1, {{A::Boss_face, 0, 7}, {A::Both_in, 0}}},
    {2, 0, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 6, 2}, {A::Music, 16}}},
    {2, 0, 1, {{A::Boss_face, 0, 7}, {A::Both_in, 0}}},
    {2, 1, 0, {{A::Player_in, 0}, {A::Boss_in, 1}, {A::Caption, 3, 2}, {A::Music, 7}}},
    {2, 1, 1, {{A::Player_face, 0, 6}, {A::Both_in, 0}}},
    {2, 2, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 2}, {A::Music, 9}}},
    {2, 2, 1, {{A::Player_face, 0, 2}, {A::Both_in, 0}}},
    {3, 0, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 3}, {A::Music, 20}}},
    {3, 0, 1, {{A::Player_face, 0, 7}, {A::Both_in, 0}, {A::Boss_out, 1}}},
    {3, 1, 0, {{A::Player_in, 0}, {A::Boss_in, 3}, {A::Caption, 5, 0}, {A::Music, 20}}},
    {3, 1, 1, {{A::Boss_face, 0, 11}, {A::Both_in, 0}, {A::Boss_out, 1}}},
    {3, 2, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 3}, {A::Music, 13}}},
    {3, 2, 1, {{A::Player_face, 0, 2}, {A::Both_in, 0}, {A::Boss_out, 1}}},
    {4, 0, 0, {{A::Player_in, 0}, {A::Boss_face, 3, 1}, {A::Boss_in, 3}, {A::Caption, 4, 4}, {A::Music, 16}}},
    {4, 0, 1, {{A::Boss_face, 0, 5}, {A::Both_in, 0}}},
    {4, 1, 0, {{A::Player_in, 0}, {A::Boss_in, 1}, {A::Caption, 5, 4}, {A::Music, 13}}},
    {4, 1, 1, {{A::Boss_face, 0, 10}, {A::Both_in, 0}}},
    {4, 2, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 4}, {A::Music, 11}}},
    {4, 2, 1, {{A::Boss_face, 0, 10}, {A::Both_in, 0}}},
    {5, 0, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 5}, {A::Music, 17}}},
    {5, 0, 1, {{A::Boss_face, 0, 9}, {A::Both_in, 0}}},
    {5, 1, 0, {{A::Player_in, 0}, {A::Boss_in, 1}, {A::Caption, 3, 5}, {A::Music, 11}}},
    {5, 1, 1, {{A::Boss_face, 0, 1}, {A::Both_in, 0}}},
    {5, 2, 0, {{A::Player_in, 0}, {A::Boss_in, 4}, {A::Caption, 4, 5}, {A::Music, 14}}},
    {5, 2, 1, {{A::Player_face, 0, 2}, {A::Both_in, 0}}},
    {6, 0, 0, {{A::Player_face, 0, 4}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {6, 0, 1, {{A::Player_in, 0}, {A::Boss_face, 3, 1}, {A::Boss_in, 3}, {A::Player_face, 11, 11},
               {A::Player_face, 12, 5}, {A::Player_face, 13, 6}, {A::Caption, 4, 6}, {A::Music, 19}}},
    {6, 1, 0, {{A::Player_face, 0, 4}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {6, 1, 1, {{A::Player_in, 0}, {A::Boss_in, 3}, {A::Caption, 3, 6}, {A::Music, 17}}},
    {6, 2, 0, {{A::Player_face, 0, 2}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {6, 2, 1, {{A::Player_in, 0}, {A::Boss_in, 7}, {A::Caption, 7, 6}, {A::Music, 29}}},
    {7, 0, 0, {{A::Player_face, 0, 4}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {7, 0, 1, {{A::Player_in, 0}, {A::Boss_in, 3}, {A::Caption, 15, 7}, {A::Music, 21}}},
    {7, 0, 2, {{A::Player_face, 0, 3}, {A::Both_in, 0}}},
    {7, 1, 0, {{A::Player_face, 0, 13}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {7, 1, 1, {{A::Player_in, 0}, {A::Boss_face, 5, 3}, {A::Boss_in, 5}, {A::Caption, 16, 7}, {A::Music, 37}}},
    {7, 1, 2, {{A::Player_face, 0, 19}, {A::Both_in, 0}}},
    {7, 2, 0, {{A::Player_face, 0, 7}, {A::Both_in, 0}, {A::Boss_entry, 0}}},
    {7, 2, 1, {{A::Player_in, 0}, {A::Boss_in, 5}, {A::Caption, 5, 7}, {A::Music, 13}}},
    {7, 2, 2, {{A::Boss_face, 0, 6}, {A::Both_in, 0}}},
};
// clang-format on

}  // namespace

void Talk_main::Run_events() {
  // Stage 0 and the ending have no events. Stages above 7 only print a debug message, and negative
  // stages match no entry.
  if (stage == 0 || stage == kEnding_stage) return;
  if (stage > 7) {
    PrintDebugText(L"Talk_main : stage_numの値が異常です");
    return;
  }
  // Only the first entry matching stage, character and number runs, then the search stops. A
  // dialogue with no entry, such as stage 1 number 2, runs no events.
  for (const Talk_events& d : kTalk_events) {
    if (d.stage != stage || d.character != character || d.number != number) continue;
    for (const Talk_event& e : d.events) {
      // Run_events comes after Update_portraits in Update, so at an event's row the table's face
      // overrides the face cell from the script.
      const bool at = row == e.row;
      switch (e.action) {
        case A::None:
          break;
        case A::Player_in:
          if (at) speaker_in[0] = true;
          break;
        case A::Boss_in:
          // Boss_in starts the boss's entry together with its portrait sliding in.
          if (at) speaker_in[1] = boss_entry = true;
          break;
        case A::Both_in:
          if (at) speaker_in[0] = speaker_in[1] = true;
          break;
        case A::Boss_out:
          // Entries run in array order, so a later entry at the same row overrides an earlier one.
          // Boss_out at row 1 after Both_in at row 0 sends the stage side back out once row 1 is
          // current.
          if (at) speaker_in[1] = false;
          break;
        case A::Boss_entry:
          if (at) boss_entry = true;
          break;
        case A::Player_face:
          if (at) face[0] = e.value;
          break;
        case A::Boss_face:
          if (at) face[1] = e.value;
          break;
        case A::Caption:
          // Entering holds only in the update that moved row to e.row, while reveal[0] is still 0,
          // and never for row 0. So a caption shows once, and a Caption at row 0 would never show.
          if (Entering(e.row)) Effect_main::Get_instance().Enter(Effect_kind::Boss_name, 260, 320, e.value, 0, 0);
          break;
        case A::Music:
          // Music entries run on every update, and Start_boss_bgm checks the rows itself.
          Start_boss_bgm(e.row);
          break;
      }
    }
    return;
  }
}

void Talk_main::Start_boss_bgm(int music_row) {
  Sound_control& sound = Sound_control::Get_instance();
  // Example: Music at 19 stops the stage music on entering row 18 and requests the boss music on
  // entering row 19.
  if (Entering(music_row - 1)) sound.Stop_bgm();
  if (Entering(music_row)) {
    // Stage 7, and stage 3 with character 1, take column 2 of the stage's music. Every other
    // dialogue takes column 1.
    const int column = stage == 7 || (stage == 3 && character == 1) ? 2 : 1;
    sound.Request_bgm(stage, column);
    // The title goes at half the area's width, 10 short of its height.
    Effect_main::Get_instance().Enter(Effect_kind::Music_title, width * 0.5f, height - 10, stage, column, 0);
  }
}
