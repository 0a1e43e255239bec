#pragma once
// One number for what a playback draws: every draw the headless backend records, every field of
// it, with each handle by what it names (a handle's number depends on what the process made and
// released before, earlier tests included). The record is hashed and cleared after every pass, so
// that a whole game never holds its draws.
//
// The fps meter's text stays out: its value comes from the clock and from a meter no test resets.
// It is known by its font: the meter's own handle (Fps_main::font), which draws nothing else. Its
// place and format are the play screen's to change, and a meter moved or reworded would still be
// left out; matching them instead would let a moved meter into the hash, where its value would
// make the draws differ from process to process.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/headless/headless.h"
#include "shell/fps_main.h"

class Draw_record_hash {
 public:
  // Hashes the draws recorded since the last call, and clears the record.
  void Take_pass() {
    const int meter_font = Fps_main::Get_instance().font;
    for (const headless::DrawCall& d : headless::DrawCalls())
      if (meter_font <= 0 || d.handle != meter_font) Add(d);
    headless::ClearDrawCalls();
  }

  void Add(const headless::DrawCall& d) {
    Text(d.op);
    words_.push_back(d.args.size());
    for (size_t i = 0; i < d.args.size(); ++i) {
      const auto named =
          std::find_if(d.named_args.begin(), d.named_args.end(), [i](const auto& n) { return n.first == i; });
      if (named != d.named_args.end()) {
        Text(named->second);
      } else {
        Bits(d.args[i]);
      }
    }
    // The handle by its name alone. Every handle that names nothing (none, a failed load, a
    // released one) counts alike and draws nothing alike: which of them a game's singleton holds
    // where a run loads nothing depends on what ran before in the process (a boot scene's handles
    // outlive its kit in an earlier test).
    Text(d.name);
    words_.push_back(d.vertices.size());
    for (float v : d.vertices) Bits(v);
    words_.push_back(d.text.size());
    for (wchar_t c : d.text) words_.push_back(static_cast<uint64_t>(c));
    // The state in force, two 32-bit fields to a word.
    Pair(d.blend_mode, d.blend_param);
    Pair(d.tint[0], d.tint[1]);
    Pair(d.tint[2], d.sampling);
    Pair(d.clip[0], d.clip[1]);
    Pair(d.clip[2], d.clip[3]);
    Pair(d.fog_on, d.fog_rgb[0]);
    Pair(d.fog_rgb[1], d.fog_rgb[2]);
    Pair(d.camera[0], d.camera[1]);
    Pair(d.camera[2], d.camera[3]);
    Pair(d.camera[4], d.camera[5]);
    Pair(d.centre[0], d.centre[1]);
    Pair(d.fog_range[0], d.fog_range[1]);
    Fold();
  }

  uint64_t value() const {
    uint64_t h = lanes_[0];
    for (int i = 1; i < 4; ++i) h = Mix(h ^ lanes_[i]);
    return h;
  }
  // Starts over, as for the next checkpoint.
  void Restart() {
    for (uint64_t& lane : lanes_) lane = kStart;
  }

 private:
  static constexpr uint64_t kStart = 0xcbf29ce484222325ull;

  // Each step is a bijection of the lane, so a change in any one word always changes the value.
  static uint64_t Mix(uint64_t h) {
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
  }
  // A draw's words into four lanes side by side: a whole game draws hundreds of millions of words,
  // and one chain would wait on each multiplication.
  void Fold() {
    const size_t n = words_.size();
    uint64_t a = lanes_[0], b = lanes_[1], c = lanes_[2], e = lanes_[3];
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      a = Mix(a ^ words_[i]);
      b = Mix(b ^ words_[i + 1]);
      c = Mix(c ^ words_[i + 2]);
      e = Mix(e ^ words_[i + 3]);
    }
    if (i < n) a = Mix(a ^ words_[i++]);
    if (i < n) b = Mix(b ^ words_[i++]);
    if (i < n) c = Mix(c ^ words_[i++]);
    lanes_[0] = a, lanes_[1] = b, lanes_[2] = c, lanes_[3] = e;
    words_.clear();
  }
  template <class T>
  void Bits(T v) {
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof v);
    words_.push_back(w);
  }
  template <class T>
  void Pair(T a, T b) {
    static_assert(sizeof(T) == 4);
    uint32_t x = 0, y = 0;
    std::memcpy(&x, &a, 4);
    std::memcpy(&y, &b, 4);
    words_.push_back(uint64_t(x) << 32 | y);
  }
  void Text(std::string_view s) {
    words_.push_back(s.size());
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      words_.push_back(w);
    }
    if (i == s.size()) return;
    uint64_t tail = 0;
    for (size_t k = i; k < s.size(); ++k) tail = tail << 8 | static_cast<unsigned char>(s[k]);
    words_.push_back(tail);
  }

  std::vector<uint64_t> words_;  // of the draw being added
  uint64_t lanes_[4] = {kStart, kStart, kStart, kStart};
};
