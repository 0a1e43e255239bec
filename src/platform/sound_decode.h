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
  bool Ok() const { return pcm || open_stream; }
};

// Reads the file's first bytes to tell the format; a WAV is decoded whole, an Ogg is only checked
// (its headers read) and left to stream. Nothing usable gives !Ok().
DecodedSound DecodeSoundFile(const std::string& path);
// A WAV file's bytes to stereo float at the mix rate; false for anything SDL cannot read.
bool DecodeWav(const uint8_t* data, size_t size, std::vector<float>& out);
// An Ogg Vorbis stream over the active file functions; null when it cannot be opened.
std::unique_ptr<StreamDecoder> OpenOggStream(const std::string& path);
