#pragma once
// A stored tour (tests/tours/<name>.txt): a walk through the scenes around play, fed its keys blind
// from a start it names in full, with the checkpoints its playback passed. Text, one fact a line:
//
//   start Menu                         the scene it starts at (First_Load: the boot)
//   date 2024 5 17 13 45 12            the kit's date
//   seed 4321                          the random generator's seed
//   set difficulty 1                   a run setting (STG_set), one line for each
//   save 8400 01                       bytes at an offset of the save image, over a default one
//   slot 1 practice_stage1_char0_normal  a stored replay (tests/replays/) in replay slot 1
//   demo 0 practice_stage1_char0_normal  ... as the title menu's demonstration 0
//   hold 30 31                         background loads wait over these passes, done after the last
//   keys 40 - 0                        passes: how many, the keys held (- for none), pad buttons
//   reach config.row2 57               a scene or variant it must show, with the first pass it did
//   check 100 Menu 0f3a.. 9c01.. 77e2..  a checkpoint: pass, scene, state, draws, sounds hashes
//
// Keys are letters: D down, U up, L left, R right, Z shot, X bomb, P pause, S slow, C the left
// Control key. Passes count from 1; a checkpoint's draws and sounds are those of the passes after
// the checkpoint before it, up to and with its own.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/hash_text.h"
#include "platform/input.h"
#include "platform/time_random.h"

struct Tour_keys {
  int passes = 1;
  std::string keys;  // letters, empty for none
  int pad = 0;
};

struct Tour_checkpoint {
  int pass = 0;
  std::string scene;
  uint64_t state = 0, draws = 0, sounds = 0;
};

struct Tour {
  std::string name;
  std::string start = "Menu";
  DateTimeRecord date{2024, 5, 17, 13, 45, 12};
  int32_t seed = 1;
  std::vector<std::pair<std::string, int>> settings;     // STG_set field, value
  std::vector<std::pair<int, std::vector<uint8_t>>> save;  // offset, bytes over the default image
  std::vector<std::pair<int, std::string>> slots, demos;  // number, stored replay
  std::vector<std::pair<int, int>> holds;                 // first and last pass of held loads
  std::vector<Tour_keys> keys;
  std::vector<std::pair<std::string, int>> reach;  // variant, first pass (0 when unknown)
  std::vector<Tour_checkpoint> checks;

  int Passes() const {
    int n = 0;
    for (const Tour_keys& k : keys) n += k.passes;
    return n;
  }
};

// The kit key of a letter; 0 for none.
inline int Tour_key_code(char letter) {
  switch (letter) {
    case 'D': return kKeyDown;
    case 'U': return kKeyUp;
    case 'L': return kKeyLeft;
    case 'R': return kKeyRight;
    case 'Z': return kKeyZ;
    case 'X': return kKeyX;
    case 'P': return kKeyEscape;
    case 'S': return kKeyLShift;
    case 'C': return kKeyLControl;
    default: return 0;
  }
}

inline bool Write_tour(const std::string& path, const Tour& t) {
  std::ofstream out(path);
  out << "# tour " << t.name << "\nstart " << t.start << "\ndate " << t.date.year << " " << t.date.month << " "
      << t.date.day << " " << t.date.hour << " " << t.date.minute << " " << t.date.second << "\nseed " << t.seed
      << "\n";
  for (const auto& [field, value] : t.settings) out << "set " << field << " " << value << "\n";
  for (const auto& [offset, bytes] : t.save) {
    out << "save " << offset << " ";
    for (uint8_t b : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", b);
      out << hex;
    }
    out << "\n";
  }
  for (const auto& [n, name] : t.slots) out << "slot " << n << " " << name << "\n";
  for (const auto& [n, name] : t.demos) out << "demo " << n << " " << name << "\n";
  for (const auto& [first, last] : t.holds) out << "hold " << first << " " << last << "\n";
  for (const Tour_keys& k : t.keys) out << "keys " << k.passes << " " << (k.keys.empty() ? "-" : k.keys) << " " << k.pad << "\n";
  for (const auto& [variant, pass] : t.reach) out << "reach " << variant << " " << pass << "\n";
  for (const Tour_checkpoint& c : t.checks)
    out << "check " << c.pass << " " << c.scene << " " << Hash_text(c.state) << " " << Hash_text(c.draws) << " "
        << Hash_text(c.sounds) << "\n";
  return static_cast<bool>(out.flush());
}

// The tour in the file at `path`; nothing, with `why` naming the file and line, when it cannot be
// read or holds a line the check could not compare in full: one it does not know, a second start,
// date or seed, a hold outside the tour's passes or reversed, a checkpoint not after the one before.
inline std::optional<Tour> Read_tour(const std::string& path, const std::string& name, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = path + ": cannot be read";
    return std::nullopt;
  }
  Tour t;
  t.name = name;
  const auto refuse = [&](int number, const std::string& what, const std::string& line) {
    why = path + " line " + std::to_string(number) + ": " + what + ": \"" + line + "\"";
    return std::nullopt;
  };
  std::set<std::string> once;  // start, date and seed
  std::vector<std::pair<int, std::string>> hold_lines;  // number, text: checked once the passes are known
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream f(line);
    std::string key, more;
    f >> key;
    bool ok = false;
    if (key.empty() || key[0] == '#') {
      continue;
    } else if ((key == "start" || key == "date" || key == "seed") && !once.insert(key).second) {
      return refuse(number, "a second " + key + " line", line);
    } else if (key == "start") {
      ok = static_cast<bool>(f >> t.start);
    } else if (key == "date") {
      DateTimeRecord& d = t.date;
      ok = static_cast<bool>(f >> d.year >> d.month >> d.day >> d.hour >> d.minute >> d.second);
    } else if (key == "seed") {
      ok = static_cast<bool>(f >> t.seed);
    } else if (key == "set") {
      std::pair<std::string, int> s;
      ok = static_cast<bool>(f >> s.first >> s.second);
      t.settings.push_back(s);
    } else if (key == "save") {
      int offset = 0;
      std::string hex;
      ok = f >> offset >> hex && hex.size() % 2 == 0 && hex.find_first_not_of("0123456789abcdef") == std::string::npos;
      std::vector<uint8_t> bytes;
      for (size_t i = 0; ok && i < hex.size(); i += 2) bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
      t.save.push_back({offset, bytes});
    } else if (key == "slot" || key == "demo") {
      std::pair<int, std::string> s;
      ok = static_cast<bool>(f >> s.first >> s.second);
      (key == "slot" ? t.slots : t.demos).push_back(s);
    } else if (key == "hold") {
      std::pair<int, int> h;
      ok = static_cast<bool>(f >> h.first >> h.second);
      t.holds.push_back(h);
      hold_lines.push_back({number, line});
    } else if (key == "keys") {
      Tour_keys k;
      ok = f >> k.passes >> k.keys >> k.pad && k.passes > 0;
      if (k.keys == "-") k.keys.clear();
      for (char c : k.keys) ok = ok && Tour_key_code(c) != 0;
      t.keys.push_back(k);
    } else if (key == "reach") {
      std::pair<std::string, int> r;
      ok = static_cast<bool>(f >> r.first >> r.second);
      t.reach.push_back(r);
    } else if (key == "check") {
      Tour_checkpoint c;
      std::string state, draws, sounds;
      ok = f >> c.pass >> c.scene >> state >> draws >> sounds && Read_hash_text(state, c.state) &&
           Read_hash_text(draws, c.draws) && Read_hash_text(sounds, c.sounds);
      if (ok && c.pass <= (t.checks.empty() ? 0 : t.checks.back().pass))
        return refuse(number, "a checkpoint not after the one before", line);
      t.checks.push_back(c);
    }
    if (!ok || f >> more) return refuse(number, "not a tour line", line);
  }
  for (size_t i = 0; i < t.holds.size(); ++i) {
    const auto [first, last] = t.holds[i];
    if (first < 1 || last < first || last > t.Passes())
      return refuse(hold_lines[i].first, "a hold reversed or outside the passes 1 to " + std::to_string(t.Passes()),
                    hold_lines[i].second);
  }
  if (t.keys.empty() || t.checks.empty() || t.checks.back().pass != t.Passes()) {
    why = path + ": no keys, or no checkpoint at its last pass";
    return std::nullopt;
  }
  return t;
}
