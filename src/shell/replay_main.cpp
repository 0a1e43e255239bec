/*
 * Stores a run as a little-endian file: the header's 26 int32 fields, then a record count, then
 * each record's key values followed by its frame. Saving builds the bytes in memory and hands them
 * to Write_disk_file. Loading goes through Disk_reader and checks the length, the count and the
 * header ranges before anything replaces the current header and records. Read_list_header reads
 * only a slot's header for listing, into list_header.
 */
#include "shell/replay_main.h"

#include <algorithm>
#include <cstdio>

#include "platform/time_random.h"
#include "shell/disk_file.h"

namespace {
// The low byte goes first, so 0x01020304 is written as 04 03 02 01 whatever the host's byte order
// is.
void Put32(std::vector<uint8_t>& out, int32_t value) {
  const auto v = static_cast<uint32_t>(value);
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reassembles through uint32, so a negative value written by Put32 comes back unchanged.
int32_t Get32(const uint8_t* p) {
  return static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
}

// The header as 26 int32 in file order.
template <class Header, class Fn>
void For_each_field(Header& h, Fn fn) {
  // The writers and the reader all walk this one list, so it alone fixes the field order on disk;
  // reordering it changes the file format.
  fn(h.slot);
  fn(h.score);
  for (auto& g : h.name) fn(g);
  fn(h.difficulty);
  fn(h.character);
  fn(h.stage);
  fn(h.seed);
  for (auto& d : h.date) fn(d);
  fn(h.reserved);
  fn(h.practice);
}

constexpr char kReplay_dir[] = "replay_dat";
}  // namespace

void Replay_header_to_bytes(const Replay_header& header, uint8_t out[kReplay_header_size]) {
  std::vector<uint8_t> bytes;
  // out must hold kReplay_header_size bytes; the vector is filled first, then copied.
  For_each_field(header, [&](int32_t v) { Put32(bytes, v); });
  std::copy(bytes.begin(), bytes.end(), out);
}

void Replay_header_from_bytes(const uint8_t in[kReplay_header_size], Replay_header& header) {
  size_t at = 0;
  For_each_field(header, [&](int32_t& v) {
    v = Get32(in + at);
    at += 4;
  });
}

bool Is_valid_replay_header(const Replay_header& h) {
  if (h.character < 0 || h.character > 2) return false;
  // The game reads the practice flag's low byte only.
  const int32_t practice = h.practice & 0xFF;
  if (practice != 0 && practice != 1) return false;
  // Difficulties 0 to 3 are the main game and 4 to 6 the extra. A practice run needs stage 1 to 6
  // or stage 7 respectively; any other run needs 0 to 6 or 7 to 8.
  const bool extra = h.difficulty >= 4 && h.difficulty <= 6;
  const bool main_game = h.difficulty >= 0 && h.difficulty <= 3;
  if (!extra && !main_game) return false;
  if (practice == 1) {
    // A practice run names the stage it practised.
    if (main_game ? (h.stage < 1 || h.stage > 6) : h.stage != 7) return false;
  } else {
    if (main_game ? (h.stage < 0 || h.stage > 6) : (h.stage < 7 || h.stage > 8)) return false;
  }
  for (int32_t g : h.name) {
    // Each name entry must lie in 0 to 95.
    if (g < 0 || g > 95) return false;
  }
  return true;
}

// Both headers are stamped with the local date and time when the object is built.
Replay_main::Replay_main() {
  DateTimeRecord now;
  ReadLocalDateTime(&now);
  const int32_t date[6] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
  for (int i = 0; i < 6; ++i) header.date[i] = list_header.date[i] = date[i];
}

std::string Replay_main::Slot_path(int slot) {
  char path[64];
  // Slot 3 gives replay_dat/rep_dat_03.tnd; a slot of 100 or more simply prints more digits.
  std::snprintf(path, sizeof(path), "replay_dat/rep_dat_%02d.tnd", slot);
  return path;
}

std::string Replay_main::Demo_path(int n) {
  char path[64];
  std::snprintf(path, sizeof(path), "dat/demo_dat/demo_%02d.tnd", n);
  return path;
}

// Returns -1 when index is past the records, when the current record belongs to another frame, or
// when key is outside 0 to 15. It never moves index itself.
int Replay_main::Get_key(int frame, int key) const {
  if (index < 0 || static_cast<size_t>(index) >= record.size()) return -1;
  const Replay_record& r = record[static_cast<size_t>(index)];
  if (r.frame != frame || key < 0 || key >= 16) return -1;
  return r.key[key];
}

bool Replay_main::Save(int slot) {
  // An existing folder is fine, so the first save on a fresh install finds replay_dat in place.
  Make_folder(kReplay_dir);
  // On failure the records stay, so the run can still go into another slot.
  if (!Write(Slot_path(slot))) return false;
  record.clear();
  return true;
}

bool Replay_main::Write(const std::string& path) const {
  std::vector<uint8_t> bytes;
  // The exact size: the header, a 4-byte count, and every record.
  bytes.reserve(kReplay_header_size + 4 + record.size() * kReplay_record_size);
  For_each_field(header, [&](int32_t v) { Put32(bytes, v); });
  Put32(bytes, static_cast<int32_t>(record.size()));
  for (const Replay_record& r : record) {
    for (int32_t k : r.key) Put32(bytes, k);
    Put32(bytes, r.frame);
  }
  return Write_disk_file(path, bytes.data(), bytes.size());
}

bool Replay_main::Load(int slot) {
  // index rewinds even when the load then fails; header and records keep their old contents in
  // that case.
  index = 0;
  Make_folder(kReplay_dir);
  return Load_file(Slot_path(slot));
}

Replay_slot_state Replay_main::Read_list_header(int slot) {
  index = 0;
  Disk_reader file("ReplayRoom", Slot_path(slot));
  // Refused means something unreadable sits at the path (Damaged); nothing opened at all means the
  // slot is Empty.
  if (file.refused()) return Replay_slot_state::Damaged;
  if (!file.is_open()) return Replay_slot_state::Empty;
  // Checking the length first gives a short file its own reason, instead of the generic one from a
  // failed read.
  if (file.size() < kReplay_header_size) {
    file.Refuse(L"shorter than a replay header");
    return Replay_slot_state::Damaged;
  }
  uint8_t head[kReplay_header_size];
  if (!file.Read(head, sizeof(head))) return Replay_slot_state::Damaged;
  Replay_header h;
  Replay_header_from_bytes(head, h);
  if (!Is_valid_replay_header(h)) {
    file.Refuse(L"its header holds values no run has");
    return Replay_slot_state::Damaged;
  }
  // Only a header that passed every check reaches list_header; header and record are never touched
  // here.
  list_header = h;
  return Replay_slot_state::Valid;
}

bool Replay_main::Load_demo(int n) {
  index = 0;
  return Load_file(Demo_path(n));
}

bool Replay_main::Load_file(const std::string& path) {
  Disk_reader file("Replay_main->Load", path);
  if (!file.is_open()) return false;
  // Nothing in the file is trusted: the count must account for the file's length exactly, and the
  // header must index our tables. The records are read only once the count has passed.
  uint8_t head[kReplay_header_size + 4];
  if (file.size() < sizeof(head)) {
    file.Refuse(L"shorter than a replay header");
    return false;
  }
  if (!file.Read(head, sizeof(head))) return false;
  Replay_header h;
  Replay_header_from_bytes(head, h);
  // The count is stored right after the header.
  const int32_t count = Get32(head + kReplay_header_size);
  // The length must be exactly head plus count records. The count is checked for a negative value
  // first, and the 64-bit product cannot overflow even for the largest int32.
  if (count < 0 || file.size() != sizeof(head) + uint64_t(count) * kReplay_record_size) {
    file.Refuse(L"its record count does not match its length");
    return false;
  }
  // This runs after the length match, so even a huge file whose length agrees with its count is
  // refused.
  if (count > kMax_replay_records) {
    file.Refuse(L"longer than any run");
    return false;
  }
  if (!Is_valid_replay_header(h)) {
    file.Refuse(L"its header holds values no run has");
    return false;
  }
  // Memory is allocated only once the count has passed both checks.
  std::vector<Replay_record> records(static_cast<size_t>(count));
  constexpr size_t kChunk = 1024;  // records per read
  // One buffer of at most 1024 records is reused for every chunk: 2500 records read as 1024, 1024
  // and 452. A count of 0 gives an empty buffer, and the loop never runs.
  std::vector<uint8_t> bytes(std::min(records.size(), kChunk) * kReplay_record_size);
  for (size_t first = 0; first < records.size(); first += kChunk) {
    const size_t n = std::min(records.size() - first, kChunk);
    // A short read returns early, leaving header and record as they were.
    if (!file.Read(bytes.data(), n * kReplay_record_size)) return false;
    const uint8_t* p = bytes.data();
    for (size_t i = first; i < first + n; ++i) {
      for (auto& k : records[i].key) {
        k = Get32(p);
        p += 4;
      }
      records[i].frame = Get32(p);
      p += 4;
    }
  }
  // Nothing is committed until every record has been read, so any failure keeps the previous
  // replay whole.
  header = h;
  record = std::move(records);
  return true;
}
