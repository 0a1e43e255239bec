#pragma once
// The logical keys. Read one as Controller::held[Controller::map[k]].
namespace Key_id {
enum Value : int {
  Down = 0,
  Left = 1,
  Right = 2,
  Up = 3,
  Shot = 4,   // also confirm in menus
  Bomb = 5,   // also cancel in menus
  Pause = 6,  // stays live during playback; never recorded
  Slow = 7,   // focused movement
  Skip = 8,   // never recorded
};
constexpr int kCount = 9;
}  // namespace Key_id
