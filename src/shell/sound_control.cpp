#include "shell/sound_control.h"

#include <algorithm>
#include <cwchar>

#include "platform/files.h"
#include "platform/window.h"
#include "shell/save_dat.h"

namespace {

struct Se_entry {
  const char* file;  // under dat/se/; null for the silent slot
  int volume;
};

const Se_entry kSe_table[kSe_count] = {
    {"cursor_00.wav", 255},    {"cursor_01.wav", 250},    {"cursor_03.wav", 250},   {"j_shot_00.wav", 35},
    {"j_shot_01.wav", 125},    {"j_shot_02.wav", 220},    {"laser_0.wav", 200},     {"laser_1.wav", 150},
    {"laser_2.wav", 200},      {"laser_3.wav", 140},      {"burst_00.wav", 255},    {"burst_01.wav", 255},
    {"burst_02.wav", 255},     {"bom_00.wav", 255},       {"bom_01.wav", 255},      {"bom_02.wav", 255},
    {"bom_03.wav", 255},       {"bom_04.wav", 255},       {"bom_05.wav", 255},      {"bom_06.wav", 255},
    {"bom_flash_00.wav", 255}, {"bom_flash_01.wav", 255}, {nullptr, 255},           {"j_hit.wav", 230},
    {"j_barrier.wav", 255},    {"j_barrier_on.wav", 235}, {"j_end.wav", 255},       {"power_up.wav", 240},
    {"full_power.wav", 220},   {"haniwa_00.wav", 200},    {"e_shot_00.wav", 230},   {"e_shot_01.wav", 230},
    {"enemy_death.wav", 125},  {"boss_d.wav", 230},       {"e_shot_00.wav", 255},   {"spell_0.wav", 220},
    {"boss_end.wav", 255},     {"item_00.wav", 220},      {"1up.wav", 220},         {"thrill.wav", 220},
    {"damage_00.wav", 150},    {"damage_01.wav", 150},    {"bullet_del.wav", 225},  {"talk_00.wav", 255},
    {"charge_0.wav", 255},     {"charge_1.wav", 220},     {"charge_2.wav", 255},    {"charge_up.wav", 225},
    {"stop_02.wav", 200},      {"stop_03.wav", 200},      {"endtime.wav", 255},     {"warning.wav", 220},
    {"freeze_00.wav", 255},    {"noise_00.wav", 255},
};

struct Bgm_entry {
  int volume;
  int loop_ms;
};

const Bgm_entry kBgm_table[kBgm_count] = {
    {200, 13935}, {210, 31463}, {200, 24500}, {230, 5000},  {220, 42500}, {230, 19800}, {220, 26000},
    {220, 30579}, {220, 19800}, {240, 13117}, {220, 45588}, {220, 14652}, {225, 19000}, {215, 40560},
    {220, 97596}, {210, 9172},  {220, 7000},  {210, 20595}, {220, 58037},
};

// Rows: 0 title menu, 1..7 the stages, 8 unused, 9 ending and staff roll. Columns: stage theme, boss
// theme, second boss theme. An empty cell names the title track.
const int kScene_bgm[kScene_bgm_rows][kScene_bgm_columns] = {
    {0, 0, 0}, {1, 2, 0}, {3, 4, 0}, {5, 6, 7}, {8, 9, 0}, {10, 11, 0}, {12, 13, 0}, {14, 15, 16}, {0, 0, 0}, {17, 18, 0},
};

// These slots let a new request play over the running one instead of restarting it.
bool Overlaps(int slot) {
  return slot == static_cast<int>(Se_id::Damage_00) || slot == static_cast<int>(Se_id::Damage_01) ||
         slot == static_cast<int>(Se_id::Charge_0);
}

int Clamp_volume(int value) { return std::clamp(value, 0, 255); }

}  // namespace

const char* Sound_control::Se_file(int slot) {
  return slot >= 0 && slot < kSe_count ? kSe_table[slot].file : nullptr;
}

Sound_control::Sound_control()
    : Sound_control(Sound_kit::Real(), SAVE_dat::Get_instance().data.bgm_volume,
                    SAVE_dat::Get_instance().data.se_volume) {
  shared_ = this;
}

Sound_control::~Sound_control() {
  if (shared_ == this) shared_ = nullptr;
}

Sound_control::Sound_control(Sound_kit& kit, int master_bgm_volume, int master_se_volume) : kit_(&kit) {
  Set_up(master_bgm_volume, master_se_volume);
}

// Releasing an effect ends its plays, so only the tracks need a stop first.
void Sound_control::Reset() {
  if (KitIsRunning()) {
    Delete_bgm();
    for (const Se_slot& slot : se)
      if (slot.handle > 0) kit_->Release(slot.handle);
  }
  static_cast<Sound_state&>(*this) = Sound_state{};
  Set_up(SAVE_dat::Get_instance().data.bgm_volume, SAVE_dat::Get_instance().data.se_volume);
}

// The master volumes come from the save file, so they are held to 0..255 here.
void Sound_control::Set_up(int master_bgm_volume, int master_se_volume) {
  bgm_volume = Clamp_volume(master_bgm_volume);
  se_volume = Clamp_volume(master_se_volume);
  for (int t = 0; t < kBgm_count; ++t) {
    bgm[t].volume = kBgm_table[t].volume;
    bgm[t].loop_pos = kBgm_table[t].loop_ms;
    bgm[t].index = t;
    std::swprintf(bgm[t].file, 32, L"dat/b_m/%02d.ogg", t);
  }
  for (int r = 0; r < kScene_bgm_rows; ++r)
    for (int c = 0; c < kScene_bgm_columns; ++c) scene_bgm[r][c] = kScene_bgm[r][c];
  for (int s = 0; s < kSe_count; ++s) se[s].volume = kSe_table[s].volume;
}

void Sound_control::Load_se() {
  for (int s = 0; s < kSe_count; ++s) {
    if (kSe_table[s].file == nullptr) continue;
    se[s].handle = kit_->Load(std::string("dat/se/") + kSe_table[s].file, 3, -1);
  }
}

void Sound_control::Load_bgm(int track) {
  if (track < 0 || track >= kBgm_count) return;
  Bgm_record& b = bgm[track];
  if (b.handle == 0) b.handle = kit_->Load(NarrowToUtf8(b.file), 3, -1);
}

void Sound_control::Report_out_of_range() { PrintDebugText(L"曲データの範囲オーバー"); }

int Sound_control::Track_volume(int track) const { return static_cast<int>(bgm[track].volume * bgm_volume / 255.0); }

void Sound_control::Apply_bgm_volume() {
  if (current_bgm < 0 || current_bgm >= kBgm_count) {
    Report_out_of_range();
    return;
  }
  kit_->Set_volume(Track_volume(current_bgm), bgm[current_bgm].handle);
}

void Sound_control::Start_track(int track) {
  Stop_bgm();
  Load_bgm(track);
  Bgm_record& b = bgm[track];
  kit_->Set_loop_start(b.loop_pos, b.handle);
  kit_->Play(b.handle, 3, 1);
  kit_->Set_volume(Track_volume(track), b.handle);
  b.playing = 1;
  current_bgm = track;
  SAVE_dat::Get_instance().data.bgm_heard[track] = 1;
}

void Sound_control::Play_bgm(int track) {
  if (track < 0 || track >= kBgm_count) {
    Report_out_of_range();
    return;
  }
  Start_track(track);
}

void Sound_control::Play_scene_bgm(int row, int column) {
  if (row < 0 || row >= kScene_bgm_rows || column < 0 || column >= kScene_bgm_columns) {
    Report_out_of_range();
    return;
  }
  Start_track(scene_bgm[row][column]);
}

// Checked like Play_scene_bgm: the row and column come from stage and dialogue data.
void Sound_control::Request_bgm(int row, int column) {
  if (row < 0 || row >= kScene_bgm_rows || column < 0 || column >= kScene_bgm_columns) {
    Report_out_of_range();
    return;
  }
  Stop_bgm();
  Bgm_record& b = bgm[scene_bgm[row][column]];
  b.delayed = 1;
  b.delay = 10;
}

// The request's own pass counts first, so the track starts in the tenth pass after the request.
void Sound_control::Update_bgm() {
  for (int t = 0; t < kBgm_count; ++t) {
    if (bgm[t].delayed != 1) continue;
    if (bgm[t].delay > 0) {
      --bgm[t].delay;
    } else {
      Start_track(t);
      bgm[t].delayed = 0;
    }
  }
}

// A delayed start pending on a track that is not playing survives a stop. A delete also releases
// the tracks loaded and never played (a stage preloads a boss track that only some characters
// hear): else the run would leave them loaded when it ends.
void Sound_control::Stop_tracks(bool keep_current) {
  for (Bgm_record& b : bgm) {
    if (b.playing == 0) {
      if (keep_current && b.handle > 0) {
        kit_->Release(b.handle);
        b.handle = 0;
      }
      continue;
    }
    kit_->Stop(b.handle);
    b.playing = 0;
    b.delayed = 0;
    b.delay = 0;
    kit_->Release(b.handle);
    b.handle = 0;
  }
  if (!keep_current) current_bgm = -1;
}

void Sound_control::Stop_bgm() { Stop_tracks(false); }
void Sound_control::Delete_bgm() { Stop_tracks(true); }

void Sound_control::Pause_bgm() {
  for (Bgm_record& b : bgm) {
    if (b.playing == 0) continue;
    kit_->Stop(b.handle);
    b.playing = 0;
  }
}

void Sound_control::Resume_bgm() {
  if (current_bgm < 0 || current_bgm >= kBgm_count) return;
  Bgm_record& b = bgm[current_bgm];
  kit_->Set_loop_start(b.loop_pos, b.handle);
  kit_->Play(b.handle, 3, 0);
  kit_->Set_volume(Track_volume(current_bgm), b.handle);
  b.playing = 1;
}

bool Sound_control::Is_bgm_playing() const {
  for (const Bgm_record& b : bgm)
    if (b.playing != 0) return true;
  return false;
}

void Sound_control::Set_bgm_fade(int value) {
  bgm_fade = Clamp_volume(value);
  for (Bgm_record& b : bgm) {
    if (b.playing == 0) continue;
    kit_->Set_volume(static_cast<int>(b.volume * bgm_volume / 255.0 * bgm_fade / 255.0), b.handle);
  }
}

void Sound_control::Play_se(int slot, int volume) {
  if (slot < 0 || slot >= kSe_count) return;  // not a slot: nothing to request
  se[slot].request = 1;
  se[slot].request_volume = volume;
}

void Sound_control::Update_se() {
  for (int s = 0; s < kSe_count; ++s) {
    Se_slot& slot = se[s];
    if (slot.request != 1) continue;
    if (se_gain > 0 && se_volume > 0) {
      if (kit_->Is_playing(slot.handle) != 0 && !Overlaps(s)) kit_->Stop(slot.handle);
      kit_->Play(slot.handle, 1, 1);
      // The two factors are single-precision quotients widened into the double product.
      const double volume = slot.volume * se_volume / 255.0 * static_cast<double>(se_gain / 255.f) *
                            static_cast<double>(slot.request_volume / 255.f);
      kit_->Set_volume(static_cast<int>(volume), slot.handle);
    }
    slot.request = 0;
  }
}
