#pragma once
// Decoding of the kit's sound files: WAV whole into memory through SDL, Ogg Vorbis streamed
// through vorbisfile over the kit's file layer (so the data archives apply).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/mixer.h"

struct DecodedSound {
  std::shared_ptr<const std::vector<float>> pcm;  // a WAV, whole
  StreamOpener open_stream;                        // an Ogg Vorbis file, streamed
  int64_t frames = 0;
  std::string error;  // why nothing usable came of the file
  bool Ok() const { return pcm || open_stream; }
};

// The most memory one WAV may take once decoded (about 47 seconds at the mix rate): the game's WAVs
// are short effects, and a small file at a low rate would otherwise decode to hundreds of MB.
constexpr int64_t kMaxDecodedWavBytes = int64_t{16} << 20;
// The longest music track accepted (a day); a longer one is a damaged length, not music.
constexpr int64_t kLongestStreamFrames = int64_t(kMixRate) * 86400;

// Reads the file's first bytes to tell the format; a WAV is decoded whole, an Ogg is only checked
// (its headers read) and left to stream. Nothing usable gives !Ok().
DecodedSound DecodeSoundFile(const std::string& path);
// A WAV file's bytes to stereo float at the mix rate; false (with the reason in error, when given)
// for anything SDL cannot read, a chunk that claims more bytes than the file holds, and a sound
// that would decode to more than kMaxDecodedWavBytes.
bool DecodeWav(const uint8_t* data, size_t size, std::vector<float>& out, std::string* error = nullptr);
// An Ogg Vorbis stream over the active file functions; null (with the reason) when it cannot be
// opened or its length is not one a stream can have.
std::unique_ptr<StreamDecoder> OpenOggStream(const std::string& path, std::string* error = nullptr);
