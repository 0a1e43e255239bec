#pragma once
// The tours as written: where each starts and the keys it is fed, blind, with the scenes and
// variants it must show. Only the recorder reads these; it plays each and writes what the playback
// passed into tests/tours/, and the check reads everything from there.
#include <functional>
#include <string>
#include <vector>

#include "e2e/tour_file.h"
#include "shell/save_dat.h"

class Tour_script {
 public:
  Tour_script(const std::string& name, const std::string& start) {
    tour.name = name;
    tour.start = start;
  }

  // Passes with these keys held ("" for none; letters as in the tour file) and pad buttons.
  Tour_script& Hold(const std::string& keys, int passes, int pad = 0) {
    if (passes <= 0) return *this;
    if (!tour.keys.empty() && tour.keys.back().keys == keys && tour.keys.back().pad == pad)
      tour.keys.back().passes += passes;
    else
      tour.keys.push_back({passes, keys, pad});
    return *this;
  }
  Tour_script& Wait(int passes) { return Hold("", passes); }
  // Each key down for one pass and up for `gap` passes, in turn.
  Tour_script& Tap(const std::string& keys, int gap = 1) {
    for (char k : keys) Hold(std::string(1, k), 1).Wait(gap);
    return *this;
  }
  Tour_script& Set(const std::string& field, int value) {
    tour.settings.push_back({field, value});
    return *this;
  }
  // The save image the tour starts with, as a change to a default one (kept as changed bytes).
  Tour_script& Save(const std::function<void(Save_image&)>& change) {
    SAVE_dat& dat = SAVE_dat::Get_instance();
    dat.Init();
    uint8_t before[kSave_image_size], after[kSave_image_size];
    Save_image_to_bytes(dat.data, before);
    change(dat.data);
    Save_image_to_bytes(dat.data, after);
    dat.Init();
    for (size_t i = 0; i < kSave_image_size;) {
      if (before[i] == after[i]) {
        ++i;
        continue;
      }
      // A run of changed bytes, over gaps of fewer than eight equal ones.
      size_t end = i + 1, last = i;
      while (end < kSave_image_size && end - last < 8) {
        if (before[end] != after[end]) last = end;
        ++end;
      }
      tour.save.push_back({static_cast<int>(i), std::vector<uint8_t>(after + i, after + last + 1)});
      i = last + 1;
    }
    return *this;
  }
  Tour_script& Slot(int slot, const std::string& stored) {
    tour.slots.push_back({slot, stored});
    return *this;
  }
  Tour_script& Demo(int n, const std::string& stored) {
    tour.demos.push_back({n, stored});
    return *this;
  }
  // Background loads wait over the next `passes` passes (none: no hold).
  Tour_script& Hold_loads(int passes) {
    if (passes <= 0) return *this;
    const int first = tour.Passes() + 1;
    tour.holds.push_back({first, first + passes - 1});
    return *this;
  }
  Tour_script& Seed(int32_t seed) {
    tour.seed = seed;
    return *this;
  }
  Tour_script& Reach(const std::vector<std::string>& variants) {
    for (const std::string& v : variants) tour.reach.push_back({v, 0});
    return *this;
  }

  Tour tour;
};

std::vector<Tour> Written_tours();
