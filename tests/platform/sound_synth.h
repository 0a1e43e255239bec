#pragma once
// Sounds made by the tests themselves: WAV bytes and Ogg Vorbis bytes of a known signal.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sample_data/audio_encode.h"

// 16-bit PCM WAV of `frames` frames: a ramp, so every frame is told apart.
inline std::vector<uint8_t> MakeWav(int frames, int rate, int channels) {
  std::vector<int16_t> samples;
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c) samples.push_back(int16_t((i % 30000) - 15000));
  return sample_data::EncodeWav16(samples, rate, channels);
}

// Ogg Vorbis of `frames` stereo frames of a 440 Hz tone.
inline std::vector<uint8_t> MakeOgg(int frames, int rate) {
  std::vector<float> samples;
  for (int i = 0; i < frames; ++i) {
    const float s = 0.5f * float(std::sin(2.0 * M_PI * 440.0 * double(i) / rate));
    samples.push_back(s);
    samples.push_back(s);
  }
  std::vector<uint8_t> out = sample_data::EncodeOggVorbis(samples, rate, 2, 0.3f);
  if (out.empty()) std::abort();
  return out;
}
