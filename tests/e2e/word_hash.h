#pragma once
// A 64-bit hash of a stream of words, for what a playback records (its draws, its sounds): each
// record is put into words and folded in as one, in order, so that a change in any word, a word
// more or fewer, or two records swapped changes the value.
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

class Word_hash {
 public:
  uint64_t value() const {
    uint64_t h = lanes_[0];
    for (int i = 1; i < 4; ++i) h = Mix(h ^ lanes_[i]);
    return h;
  }
  // Starts over, as for the next checkpoint.
  void Restart() {
    for (uint64_t& lane : lanes_) lane = kStart;
  }

  // A record's words, folded in as one record by Fold.
  void Word(uint64_t w) { words_.push_back(w); }
  template <class T>
  void Bits(T v) {
    static_assert(sizeof(T) <= 8);
    uint64_t w = 0;
    std::memcpy(&w, &v, sizeof v);
    words_.push_back(w);
  }
  // Two 32-bit fields to a word.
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
  // The record's words into four lanes side by side: a whole game draws hundreds of millions of
  // words, and one chain would wait on each multiplication.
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

 private:
  static constexpr uint64_t kStart = 0xcbf29ce484222325ull;

  // Each step is a bijection of the lane, so a change in any one word always changes the value.
  static uint64_t Mix(uint64_t h) {
    h *= 0x9e3779b97f4a7c15ull;
    return h ^ (h >> 29);
  }

  std::vector<uint64_t> words_;  // of the record being added
  uint64_t lanes_[4] = {kStart, kStart, kStart, kStart};
};
