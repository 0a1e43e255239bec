#pragma once
// What a stored replay must keep reproducing, kept as a small text file beside it: every 500 play
// frames and on its last, the run's state hash, the hash of what its playback drew and that of what
// it asked to be heard since the checkpoint before (Pass_records says where a stretch ends); with its
// final score, stage and last play frame.
//
//   score 1234560
//   stage 3
//   last_frame 18128
//   hash 500 0f3a... 9c01... 77e2...    (play frame, state, draws, sounds)
//   ...
#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "e2e/full_run_fixture.h"
#include "e2e/hash_text.h"

struct Checkpoint_hashes {
  uint64_t state = 0, draws = 0, sounds = 0;
  bool operator==(const Checkpoint_hashes& o) const {
    return state == o.state && draws == o.draws && sounds == o.sounds;
  }
};

struct Replay_checkpoints {
  std::map<int, Checkpoint_hashes> hashes;  // by play frame
  int score = 0, stage = 0, last_frame = -1;
};

// The checkpoints of a playback that hashed its draws.
inline Replay_checkpoints Checkpoints_of(const Run_outcome& run) {
  Replay_checkpoints c;
  for (const auto& [frame, hash] : run.hashes)
    if (frame % kCheckpoint_play_frames == 0 || frame == run.last_frame) {
      const auto drawn = run.draws.find(frame);
      const auto heard = run.sounds.find(frame);
      c.hashes[frame] = {hash, drawn == run.draws.end() ? 0 : drawn->second,
                         heard == run.sounds.end() ? 0 : heard->second};
    }
  c.score = run.score;
  c.stage = run.stage;
  c.last_frame = run.last_frame;
  return c;
}

inline bool Write_checkpoints(const std::string& path, const Replay_checkpoints& c) {
  std::ofstream out(path);
  out << "score " << c.score << "\nstage " << c.stage << "\nlast_frame " << c.last_frame << "\n";
  for (const auto& [frame, hash] : c.hashes) {
    out << "hash " << frame << " " << Hash_text(hash.state) << " " << Hash_text(hash.draws) << " "
        << Hash_text(hash.sounds) << "\n";
  }
  return static_cast<bool>(out.flush());
}

// The checkpoints in the file at `path`; nothing, with `why` saying what is wrong and naming the
// file, when it cannot be read, holds a line it does not know, or lacks a line a playback is
// compared on: score, stage, last_frame, or a hash at any multiple of kCheckpoint_play_frames up to
// the last play frame, or at the last (a trimmed file would compare fewer checkpoints and pass).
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
      std::string state, draws, sounds, more;
      Checkpoint_hashes h;
      read = static_cast<bool>(fields >> frame >> state) && Read_hash_text(state, h.state);
      const char* lacking = !read ? nullptr : !(fields >> draws) ? "draw" : !(fields >> sounds) ? "sound" : nullptr;
      if (lacking) {
        why = path + " line " + std::to_string(number) + ": a hash line without the " + lacking + " column";
        return std::nullopt;
      }
      read = read && Read_hash_text(draws, h.draws) && Read_hash_text(sounds, h.sounds) && !(fields >> more);
      if (read) c.hashes[frame] = h;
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
  for (int frame = kCheckpoint_play_frames;; frame += kCheckpoint_play_frames) {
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
    } else if (it->second != hash.state) {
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

// Where a playback that plays as stored draws (`what` "draws") or sounds ("sounds") otherwise: the
// first checkpoint whose hash of that record differs; empty when they agree everywhere. A drawing or
// sound difference is not a change of play.
inline std::string First_record_difference(const Replay_checkpoints& stored, const Run_outcome& played,
                                           const std::string& what) {
  const bool draws = what == "draws";
  const std::map<int, uint64_t>& record = draws ? played.draws : played.sounds;
  int last_equal = -1;
  for (const auto& [frame, hash] : stored.hashes) {
    const auto it = record.find(frame);
    if (it != record.end() && it->second == (draws ? hash.draws : hash.sounds)) {
      last_equal = frame;
      continue;
    }
    std::ostringstream out;
    out << "the " << what << " differ first at the checkpoint of play frame " << frame;
    if (last_equal >= 0) out << " (equal at play frame " << last_equal << ")";
    out << "; play is the same at every checkpoint";
    return out.str();
  }
  return {};
}
