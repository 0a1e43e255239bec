#pragma once
// The replay of the run being recorded or played back: a header and one record per logic frame on
// which a recorded key was held. Slot files "replay_dat/rep_dat_NN.tnd" (01..20) and the read-only
// demonstrations "dat/demo_dat/demo_NN.tnd" (00..02) are plain little-endian files on disk.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/singleton.h"

struct Replay_header {
  int32_t slot = 0;        // 1..20, set by the replay room before saving
  int32_t score = 0;
  int32_t name[12] = {};   // glyph indices (character code - 32)
  int32_t difficulty = 0;
  int32_t character = 0;
  int32_t stage = 0;       // 0 all clear, 8 extra clear, else the stage where the run ended
  int32_t seed = 0;
  int32_t date[6] = {};    // year, month, day, hour, minute, second
  int32_t reserved = 0;
  int32_t practice = 0;    // 1 for a practice run
};

struct Replay_record {
  int32_t key[16] = {};  // 1 = that Key_id was held
  int32_t frame = 0;     // the run's replay frame
};

constexpr size_t kReplay_header_size = 104;
constexpr size_t kReplay_record_size = 68;
// A bound no run comes near (over four hours of logic frames with a key held each): a file claiming
// more is refused rather than filling the memory.
constexpr int32_t kMax_replay_records = 1000000;

void Replay_header_to_bytes(const Replay_header& header, uint8_t out[kReplay_header_size]);
void Replay_header_from_bytes(const uint8_t in[kReplay_header_size], Replay_header& header);
// True for a header the game could have recorded (its fields index the game's tables). Of the
// practice flag only the low byte counts, as the game reads it.
bool Is_valid_replay_header(const Replay_header& header);

// What the replay room finds in a slot: no file, a file it cannot list (shorter than a header, or
// a header no run could have), or a replay it can list and play.
enum class Replay_slot_state { Empty, Damaged, Valid };

class Replay_main : public Singleton<Replay_main> {
  friend class Singleton<Replay_main>;

 public:
  bool recording = false;
  bool playing = false;
  int index = 0;  // the next record to match; advanced by Controller
  Replay_header header;
  Replay_header list_header;  // scratch for the replay room's slot list
  std::vector<Replay_record> record;

  // The key's state (1 or 0) in the current record when it belongs to `frame`; -1 otherwise.
  int Get_key(int frame, int key) const;
  // Writes the slot's file and empties the records; on failure keeps them and returns false.
  bool Save(int slot);
  // Writes the header and the records to a file (the slots' and the demonstrations' format); the
  // records stay. False when the file cannot be written.
  bool Write(const std::string& path) const;
  // Reads the slot's file. A missing or damaged file changes nothing but the index (set to 0).
  bool Load(int slot);
  bool Load_demo(int n);
  // Reads only the header of the slot's file into list_header (a slot file can hold megabytes of
  // records), from disk, never from the archives; list_header changes only for a valid one.
  Replay_slot_state Read_list_header(int slot);

  static constexpr int kSlot_count = 20;
  static std::string Slot_path(int slot);
  static std::string Demo_path(int n);

 private:
  Replay_main();
  bool Load_file(const std::string& path);
};
