/*
 * Turns the first joypad, the keyboard or a replay into per-button frame counters. Init builds map
 * from the save data and must run before Update reads it. Update refreshes the keyboard on every
 * pass but changes the counters only on logic frames. During playback the replay drives every
 * mapped key except Pause, which still reads the joypad and Escape.
 */
#include "shell/controller.h"

#include <algorithm>

#include "platform/input.h"
#include "shell/game_spd.h"
#include "shell/keyboard.h"
#include "shell/replay_main.h"
#include "shell/save_dat.h"

namespace {
// The keyboard key merged into each logical key.
constexpr int kKeyboard_key[Key_id::kCount] = {kKeyDown, kKeyLeft,   kKeyRight,  kKeyUp,     kKeyZ,
                                               kKeyX,    kKeyEscape, kKeyLShift, kKeyLControl};

// A press clears the released count, and held counts the frames the button is down.
void Press(int& held, int& released) {
  ++held;
  released = 0;
}

void Let_go(int& held, int& released) {
  held = 0;
  ++released;
}
}  // namespace

Controller::Controller() { Init(); }

void Controller::Init() {
  std::fill(std::begin(held), std::end(held), 0);
  std::fill(std::begin(released), std::end(released), 0);
  // Entries past Key_id::kCount stay -1, which the replay loop below skips.
  std::fill(std::begin(map), std::end(map), -1);
  const int32_t* config = SAVE_dat::Get_instance().data.key_config;
  // The configuration comes from the save file: a button the pad cannot have falls back to its default.
  for (int k = 0; k < Key_id::kCount; ++k) map[k] = Key_button(config, k);
}

void Controller::Update() {
  Keyboard& keyboard = Keyboard::Get_instance();
  keyboard.Update();
  const int pad = ReadPadButtons(kInputPad1);
  if (!Game_spd::Get_instance().Is_logic_frame()) return;

  Replay_main& replay = Replay_main::Get_instance();
  if (replay.playing) {
    bool any_pressed = false;
    for (int k = 0; k < 16; ++k) {
      if (k == Key_id::Pause) continue;
      const int v = replay.Get_key(replay_frame, k);
      const int b = map[k];
      if (b == -1) continue;
      if (v == 1) {
        Press(held[b], released[b]);
        any_pressed = true;
      } else {
        Let_go(held[b], released[b]);
      }
    }
    // The replay's index moves on only on frames where some key was down.
    if (any_pressed) ++replay.index;
    // Pause stays live, so the player can stop a playback.
    const int b = map[Key_id::Pause];
    if (pad & (1 << b)) {
      Press(held[b], released[b]);
    } else {
      Let_go(held[b], released[b]);
    }
    held[b] = std::max(held[b], keyboard.held[kKeyEscape]);
    return;
  }

  for (int n = 0; n < 16; ++n) {
    if (pad & (1 << n)) {
      Press(held[n], released[n]);
    } else {
      Let_go(held[n], released[n]);
    }
  }
  for (int k = 0; k < Key_id::kCount; ++k) {
    // The keyboard only lengthens held through max and never touches released.
    held[map[k]] = std::max(held[map[k]], keyboard.held[kKeyboard_key[k]]);
  }
}

bool Controller::Set_key(int key) {
  if (key < 0 || key >= Key_id::kCount) return false;
  const int pad = ReadPadButtons(kInputPad1);
  for (int n = 4; n < 16; ++n) {
    if (!(pad & (1 << n)) || n == map[key]) continue;
    const int old = map[key];
    // Only keys 4 to 8 give up the button. For example, key 5 is on button 7 and button 9 is
    // pressed, which key 4 holds: key 4 gets 7 and key 5 gets 9.
    for (int i = 4; i <= 8; ++i) {
      if (map[i] == n) map[i] = old;
    }
    map[key] = n;
    return true;
  }
  return false;
}
