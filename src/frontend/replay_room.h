#pragma once
// The replay room. From the title menu it lists the twenty replay slots and plays the one chosen;
// after a run it offers to save the run's replay into a slot under a name of up to twelve
// characters, or says that the run cannot be saved, and goes on to the unlock announcements.
#include <cstdint>

#include "frontend/name_grid.h"
#include "frontend/slide_move.h"
#include "shell/base_scene.h"
#include "shell/stg_set.h"

// What the list shows of one slot, from its file's header.
struct Replay_slot_info {
  bool exists = false;  // a replay that can be listed and watched
  bool taken = false;   // something is in the slot, even a damaged file: saving over it asks first
  uint8_t name[12] = {};
  int32_t score = 0;
  int32_t stage = 0;
  int32_t date[6] = {};
  int32_t difficulty = 0;
  int32_t character = 0;
  int32_t seed = 0;
  bool practice = false;
};

class ReplayRoom : public BaseScene {
 public:
  static constexpr int kSlots = 20;
  static constexpr int kExit = 20;  // the browse cursor's EXIT line
  static constexpr int kLine_chars = 64;
  static constexpr int kName_length = 12;
  enum Save_step : int { kAsk = 0, kChoose_slot = 1, kConfirm_overwrite = 2, kEnter_name = 3 };
  enum Next_scene : int { kTo_game = 0, kTo_menu = 1, kTo_unlocks = 2, kFade_in = 3 };

  ReplayRoom(ISceneChanger* changer, int replay_room_mode);
  void Initialize() override;
  void Finalize() override;
  void Update() override;
  void Draw() override;

  void Update_browse();
  void Update_save();
  void Draw_list();
  void Draw_save();

  Replay_slot_info slots[kSlots];
  int cursor = 0;
  bool fading = true;
  int fade_frame = 0;
  int fade_length = 30;
  int save_flow = 0;
  int mode;  // a Replay_room_mode
  int save_step = kAsk;
  int ask_choice = 0;        // 0 yes, 1 no
  int overwrite_choice = 0;  // 0 yes, 1 no
  Name_grid name{kName_length};
  int next_scene = kFade_in;
  Slide_move list_mover;
  int background = 0;
  int font_small = 0, font_large = 0;
  wchar_t char_names[3][64] = {};
  wchar_t texts[9][kLine_chars] = {};

 private:
  void Read_slots();
  void Move_list();
  void Start_fade(int next, int length);
  void Watch();
  enum Answer : int { kUndecided, kYes, kNo };
  // A yes/no question's keys: Left or Right toggles the choice (0 yes, 1 no); Shot answers it, and
  // Bomb or Pause answers no.
  Answer Answer_question(int& choice);
  void Update_name();
  // The list line of slot n (1..20), with dashes for a slot that holds no replay to show.
  void Draw_slot_line(int n, float y) const;
  // A yes/no question: its text line at (x, 100) over a dark panel, the chosen answer in white.
  void Draw_question(int line, int x, int colour, int choice) const;
  void Draw_name_entry() const;
  void Draw_fade();
};
