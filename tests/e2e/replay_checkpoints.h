#pragma once
// What a stored replay must keep reproducing, kept as a small text file beside it: the run's state
// hash every 500 play frames and on its last, with its final score, stage and last play frame.
//
//   score 1234560
//   stage 3
//   last_frame 18128
//   hash 500 0f3a...
//   ...
#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/full_run_fixture.h"

constexpr int kCheckpoint_every = 500;  // play frames

struct Replay_checkpoints {
  std::map<int, uint64_t> hashes;  // by play frame
  int score = 0, stage = 0, last_frame = -1;
};

// The checkpoints of a recorded or played-back run.
inline Replay_checkpoints Checkpoints_of(const Run_outcome& run) {
  Replay_checkpoints c;
  for (const auto& [frame, hash] : run.hashes)
    if (frame % kCheckpoint_every == 0 || frame == run.last_frame) c.hashes[frame] = hash;
  c.score = run.score;
  c.stage = run.stage;
  c.last_frame = run.last_frame;
  return c;
}

inline bool Write_checkpoints(const std::string& path, const Replay_checkpoints& c) {
  std::ofstream out(path);
  out << "score " << c.score << "\nstage " << c.stage << "\nlast_frame " << c.last_frame << "\n";
  for (const auto& [frame, hash] : c.hashes) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016" PRIx64, hash);
    out << "hash " << frame << " " << hex << "\n";
  }
  return static_cast<bool>(out.flush());
}

// The checkpoints in the file at `path`; nothing, with `why` saying what is wrong and naming the
// file, when it cannot be read, holds a line it does not know, or lacks a line a playback is
// compared on: score, stage, last_frame, or a hash at any multiple of kCheckpoint_every play frames
// up to the last, or at the last (a trimmed file would compare fewer checkpoints and pass).
inline std::optional<Replay_checkpoints> Read_checkpoints(const std::string& path, std::string& why) {
  std::ifstream in(path);
  if (!in) {
    why = path + ": cannot be read";
    return std::nullopt;
  }
  Replay_checkpoints c;
  bool has_score = false, has_stage = false, has_last_frame = false;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    std::istringstream fields(line);
    std::string key;
    fields >> key;
    bool read = false;
    if (key == "score") {
      read = has_score = static_cast<bool>(fields >> c.score);
    } else if (key == "stage") {
      read = has_stage = static_cast<bool>(fields >> c.stage);
    } else if (key == "last_frame") {
      read = has_last_frame = static_cast<bool>(fields >> c.last_frame);
    } else if (key == "hash") {
      int frame = 0;
      std::string hex;
      read = static_cast<bool>(fields >> frame >> hex) && hex.size() == 16;
      if (read) c.hashes[frame] = std::stoull(hex, nullptr, 16);
    }
    if (!read) {
      why = path + " line " + std::to_string(number) + ": not a checkpoint line: \"" + line + "\"";
      return std::nullopt;
    }
  }
  const char* missing = !has_score ? "score" : !has_stage ? "stage" : !has_last_frame ? "last_frame" : nullptr;
  if (missing || c.last_frame < 1) {
    why = path + (missing ? ": no " + std::string(missing) + " line" : ": last_frame is no play frame");
    return std::nullopt;
  }
  for (int frame = kCheckpoint_every;; frame += kCheckpoint_every) {
    const int due = std::min(frame, c.last_frame);
    if (!c.hashes.count(due)) {
      why = path + ": no hash at play frame " + std::to_string(due) + (due == c.last_frame ? ", the last" : "");
      return std::nullopt;
    }
    if (due == c.last_frame) break;
  }
  return c;
}

// Where a playback leaves the stored run, in words: the first checkpoint whose hash differs (or that
// the playback never reached) and the final score, stage and last play frame of both; empty when
// they agree everywhere.
inline std::string First_difference(const Replay_checkpoints& stored, const Run_outcome& played) {
  std::ostringstream out;
  int last_equal = -1;
  for (const auto& [frame, hash] : stored.hashes) {
    const auto it = played.hashes.find(frame);
    if (it == played.hashes.end()) {
      out << "the playback has no play frame " << frame;
    } else if (it->second != hash) {
      out << "the state differs first at the checkpoint of play frame " << frame;
    } else {
      last_equal = frame;
      continue;
    }
    if (last_equal >= 0) out << " (equal at play frame " << last_equal << ")";
    break;
  }
  const bool ends_equal = played.score == stored.score && played.stage == stored.stage &&
                          played.last_frame == stored.last_frame;
  if (out.tellp() == 0 && ends_equal) return {};
  if (out.tellp() == 0) out << "every checkpoint is equal";
  out << "; the playback ends with score " << played.score << ", stage " << played.stage << ", last play frame "
      << played.last_frame << (played.ended ? "" : " (still playing)") << ", stored: score " << stored.score << ", stage " << stored.stage
      << ", last play frame " << stored.last_frame;
  return out.str();
}
