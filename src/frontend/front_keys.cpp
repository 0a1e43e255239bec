/*
 * Reads keys through Controller: each key id maps to a button, and that button's held count drives
 * the pressed, repeated and cursor-step tests.
 */
#include "frontend/front_keys.h"

#include "frontend/front_sounds.h"
#include "shell/controller.h"

int Key_count(int key) {
  const Controller& c = Controller::Get_instance();
  // A key id out of range, or a mapped button outside 0..15, counts as 0 and so is never pressed.
  if (key < 0 || key >= Key_id::kCount) return 0;
  const int button = c.map[key];
  return button >= 0 && button < 16 ? c.held[button] : 0;
}

bool Key_pressed(int key) { return Key_count(key) == 1; }

bool Key_pressed_or_repeated(int key, Key_repeat repeat) {
  const int n = Key_count(key);
  // With the menu timing of delay 20 and every 10, a hold fires on counts 1, 30, 40 and so on;
  // counts 2..29 do not fire.
  return n == 1 || (n > repeat.delay && n % repeat.every == 0);
}

bool Cancel_pressed() { return Key_pressed(Key_id::Bomb) || Key_pressed(Key_id::Pause); }

bool Step_cursors(std::initializer_list<Key_step> steps, Key_repeat repeat) {
  bool moved = false;
  for (const Key_step& m : steps) {
    if (Key_pressed_or_repeated(m.key, repeat)) {
      *m.cell = (*m.cell + m.step) % m.cells;
      Play_move_sound();
      moved = true;
    }
  }
  return moved;
}
