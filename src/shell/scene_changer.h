#pragma once
// Scene ids and the interface through which a scene names the next one.

enum class Scene_id : int {
  First_Load = 0,
  Menu = 1,
  Char_sel = 2,
  Game = 3,
  ReplayRoom = 4,
  Music_room = 5,
  Result = 6,
  Config = 7,
  ED_main = 8,
  STAFF_main = 9,
  Secret_mode = 10,
  Exit = 11,
  None = 12,  // no change pending
};

class ISceneChanger {
 public:
  virtual ~ISceneChanger() = default;
  // Records the next scene; the change happens at the start of the next scene-manager update.
  virtual void ChangeScene(Scene_id next) = 0;
};
