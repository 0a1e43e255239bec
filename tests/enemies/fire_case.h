#pragma once
// A row of a pattern table: a pattern at a difficulty over `frames` frames of its clock, the frames
// it fires on, and the bullets, draws and flashes of each volley (or of the first only) and its
// sounds.
#include <string>
#include <vector>

#include "pattern_probe.h"

struct Fire_case {
  int pattern, d, frames;
  std::vector<int> fire_at;
  int bullets, draws, flashes;
  bool s30, s31;
  bool first_only = false;
};

inline void Expect_case(const Fire_case& c, const std::vector<Probe_volley>& log) {
  const std::string name = "E_fire_" + std::to_string(c.pattern) + " d " + std::to_string(c.d);
  EXPECT_EQ(Frames_of(log), c.fire_at) << name;
  for (const Probe_volley& v : log) {
    EXPECT_EQ(static_cast<int>(v.bullets.size()), c.bullets) << name << " t " << v.t;
    EXPECT_EQ(v.draws, static_cast<uint64_t>(c.draws)) << name << " t " << v.t;
    EXPECT_EQ(static_cast<int>(v.flashes.size()), c.flashes) << name << " t " << v.t;
    EXPECT_EQ(v.sound_30, c.s30) << name << " t " << v.t;
    EXPECT_EQ(v.sound_31, c.s31) << name << " t " << v.t;
    if (c.first_only) break;
  }
}

inline std::vector<int> Range(int from, int to, int step) {
  std::vector<int> out;
  for (int t = from; t <= to; t += step) out.push_back(t);
  return out;
}
inline std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Every pattern of a table, each on fresh managers.
class FireTableTest : public PatternProbe {
 protected:
  void Expect_all(const std::vector<Fire_case>& cases) {
    for (const Fire_case& c : cases) {
      Reset_managers();
      Expect_case(c, Run(c.pattern, c.d, c.frames));
    }
  }
};
