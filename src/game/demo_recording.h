#pragma once
// The title menu's three demonstrations, recorded by the game itself: each is a run on the
// headless kit with scripted keys (Shot held, weaving, focused stretches, Bomb when the ship is
// hit), played until its stage frame has passed 2000, then ended so that the run fills the replay
// header. A run that loses first is tried again with the next seed of a fixed list. The kit must
// be started on the headless backend in a folder that holds the game's data, with the enemy waves
// installed.
#include <cstdint>
#include <vector>

#include "stage/run_harness.h"

constexpr int kDemo_count = 3;
// A demonstration ends when its stage frame reaches this.
constexpr int kDemo_end_frame = 2000;

// The run each demonstration records (seed: the first of the seed list).
Run_params Demo_params(int n);
// The seeds tried in order until a run lives to the end frame.
const std::vector<int32_t>& Demo_seeds();

struct Demo_recording {
  bool lived = false;
  int32_t seed = 0;
  std::vector<Run_harness::Frame_hash> hashes;  // of every play frame recorded
};

// Records demonstration n into Replay_main (header and records); lived is false when no seed of
// the list got through.
Demo_recording Record_demo(int n);
