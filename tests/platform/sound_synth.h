#pragma once
// Sounds made by the tests themselves: WAV bytes and Ogg Vorbis bytes of a known signal.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <ogg/ogg.h>

#include "sample_data/audio_encode.h"

// 16-bit PCM WAV of `frames` frames: a ramp, so every frame is told apart.
inline std::vector<uint8_t> MakeWav(int frames, int rate, int channels) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples.push_back(int16_t((i % 30000) - 15000));
  return sample_data::EncodeWav16(samples, rate, channels);
}

// Ogg Vorbis of `frames` frames of a 440 Hz tone on every channel.
inline std::vector<uint8_t> MakeOgg(int frames, int rate, int channels = 2) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float s = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
    for (int c = 0; c < channels; ++c) samples.push_back(s);
  }
  std::vector<uint8_t> out = sample_data::EncodeOggVorbis(samples, rate, channels, 0.3f);
  if (out.empty()) std::abort();
  return out;
}

// A chained Ogg file: `second` follows `first` as a stream of its own (its serial number changed).
inline std::vector<uint8_t> ChainOgg(std::vector<uint8_t> first, std::vector<uint8_t> second) {
  for (size_t at = 0; at + 27 <= second.size();) {
    uint8_t* header = &second[at];
    const size_t header_len = 27 + header[26];
    size_t body_len = 0;
    for (size_t i = 0; i < header[26]; ++i) body_len += header[27 + i];
    header[14] ^= 0x55;  // serial number
    ogg_page page{header, long(header_len), header + header_len, long(body_len)};
    ogg_page_checksum_set(&page);
    at += header_len + body_len;
  }
  first.insert(first.end(), second.begin(), second.end());
  return first;
}
