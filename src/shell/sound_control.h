#pragma once
// Music and sound effects. Effects are requested by slot during a pass and played once at its end;
// music is one looping track at a time, started by number or through the scene/stage table.
#include "shell/singleton.h"
#include "shell/sound_kit.h"

// The effect slots.
enum class Se_id : int {
  Cursor_00, Cursor_01, Cursor_03, J_shot_00, J_shot_01, J_shot_02, Laser_0, Laser_1, Laser_2, Laser_3,
  Burst_00, Burst_01, Burst_02, Bom_00, Bom_01, Bom_02, Bom_03, Bom_04, Bom_05, Bom_06,
  Bom_flash_00, Bom_flash_01, Silent_22, J_hit, J_barrier, J_barrier_on, J_end, Power_up, Full_power,
  Haniwa_00, E_shot_00, E_shot_01, Enemy_death, Boss_d, E_shot_00b, Spell_0, Boss_end, Item_00, Extend,
  Thrill, Damage_00, Damage_01, Bullet_del, Talk_00, Charge_0, Charge_1, Charge_2, Charge_up, Stop_02,
  Stop_03, Endtime, Warning, Freeze_00, Noise_00,
};
constexpr int kSe_count = 54;

// The music tracks ("dat/b_m/%02d.ogg").
enum class Bgm_id : int {
  Title, Stage1, Boss1, Stage2, Boss2, Stage3, Boss3, Boss3_b, Stage4, Boss4, Stage5, Boss5, Stage6, Boss6,
  Stage7, Boss7, Boss7_b, Ending, Staff,
};
constexpr int kBgm_count = 19;
constexpr int kScene_bgm_rows = 10;
constexpr int kScene_bgm_columns = 3;

struct Se_slot {
  int request = 0;          // 1: play at the end of this pass
  int handle = 0;           // 0 until loaded, -1 when the load failed
  int volume = 255;         // the slot's base volume
  int request_volume = 255; // volume of the pending request
};

struct Bgm_record {
  int playing = 0;
  int handle = 0;  // 0 = not loaded
  int volume = 0;
  int loop_pos = 0;  // ms
  int delayed = 0;   // 1: a delayed start is pending
  int delay = 0;     // passes left before it
  int index = 0;
  wchar_t file[32] = {};
};

// What the sound manager holds, as it stands before a new manager fills in its tables.
struct Sound_state {
  Se_slot se[kSe_count];
  Bgm_record bgm[kBgm_count];
  int scene_bgm[kScene_bgm_rows][kScene_bgm_columns] = {};
  int bgm_volume = 255;
  int bgm_fade = 255;
  int se_volume = 255;
  int se_gain = 255;
  int current_bgm = -1;
};

class Sound_control : public Singleton<Sound_control>, public Sound_state {
  friend class Singleton<Sound_control>;
  friend class Sound_control_test;

 public:
  ~Sound_control();
  // The shared manager once built, else null. It hides Singleton's, whose flag the end of any
  // manager clears: the tests build managers of their own over a recording kit.
  static Sound_control* If_built() { return shared_; }

  // Back as a new manager: every effect slot, track record and volume as the constructor leaves
  // them (the master volumes from the save as it stands now), no fade, no current track. While the
  // kit runs it first stops the track that plays and releases every effect and track it loaded;
  // with the kit down those handles died with it, and releasing them would count twice.
  void Reset();

  // Loads the 53 effect files (the boot scene does this once, under background loading).
  void Load_se();
  // Loads a track's file when it is not loaded yet.
  void Load_bgm(int track);
  void Play_bgm(int track);
  void Play_scene_bgm(int row, int column);
  // Starts the table's track ten passes from now (dialogue).
  void Request_bgm(int row, int column);
  // Once per pass: carries out delayed starts.
  void Update_bgm();
  void Stop_bgm();
  // Stop_bgm that keeps current_bgm and also releases the tracks loaded but not playing.
  void Delete_bgm();
  void Pause_bgm();
  void Resume_bgm();
  bool Is_bgm_playing() const;
  // Gives the current track the master music volume at once (the configuration's volume row);
  // with no current track it says so on the debug text.
  void Apply_bgm_volume();
  void Set_bgm_fade(int value);

  // Requests an effect for the end of this pass; the last request of a pass sets the volume.
  void Play_se(Se_id slot, int volume) { Play_se(static_cast<int>(slot), volume); }
  void Play_se(int slot, int volume);
  // Once per pass: plays every requested slot once.
  void Update_se();

  // The effect file of a slot (null for the silent slot) and the track file of a number.
  static const char* Se_file(int slot);

 private:
  Sound_control();
  Sound_control(Sound_kit& kit, int master_bgm_volume, int master_se_volume);
  // A new manager's state, with these master volumes.
  void Set_up(int master_bgm_volume, int master_se_volume);
  void Start_track(int track);  // steps 2..6 of a start
  void Stop_tracks(bool keep_current);
  void Report_out_of_range();
  // A track's playing volume: its own volume scaled by the master music volume.
  int Track_volume(int track) const;

  Sound_kit* kit_;
  static inline Sound_control* shared_ = nullptr;  // set by the constructor only Get_instance calls
};
