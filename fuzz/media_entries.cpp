// Pictures, sounds and models: the decoders behind the kit's loaders, over the bytes the kit
// reads whole (PNG, BMP, WAV, models) or streams from a file (Ogg Vorbis).
#include <vector>

#include "fuzz_entries.h"
#include "fuzz_kit.h"
#include "platform/image_decode.h"
#include "platform/model_parse.h"
#include "platform/sound_decode.h"

int Fuzz_png(const uint8_t* data, size_t size) {
  DecodedImage image;
  std::string error;
  if (!DecodePng(data, size, image, &error)) {
    if (error.empty()) __builtin_trap();  // a refusal says why
    return 0;
  }
  if (image.w <= 0 || image.h <= 0 || image.w > kMaxImageSide || image.h > kMaxImageSide ||
      int64_t(image.w) * image.h > kMaxImagePixels || image.pixels.size() != size_t(image.w) * size_t(image.h) * 4)
    __builtin_trap();
  return 0;
}

int Fuzz_bmp(const uint8_t* data, size_t size) {
  DecodedImage image;
  if (!DecodeBmpGrey(data, size, image)) return 0;
  if (image.w <= 0 || image.h <= 0 || image.w > kMaxImageSide || image.h > kMaxImageSide ||
      image.pixels.size() != size_t(image.w) * size_t(image.h))
    __builtin_trap();
  return 0;
}

int Fuzz_wav(const uint8_t* data, size_t size) {
  std::vector<float> pcm;
  std::string error;
  if (!DecodeWav(data, size, pcm, &error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (pcm.empty() || pcm.size() % kMixChannels != 0 || pcm.size() * sizeof(float) > size_t(kMaxDecodedWavBytes))
    __builtin_trap();
  return 0;
}

// The sound loader's own path: the file's first bytes tell the format; an Ogg Vorbis file is
// checked, then streamed to its end, sought back to the middle and read on, as the music does.
int Fuzz_ogg(const uint8_t* data, size_t size) {
  const std::string path = "fuzz.ogg";
  Put_fuzz_file(path, data, size);
  const DecodedSound sound = DecodeSoundFile(path);
  if (!sound.Ok()) {
    if (sound.error.empty()) __builtin_trap();
    return 0;
  }
  if (sound.frames < 0 || sound.frames > kLongestStreamFrames) __builtin_trap();
  if (!sound.open_stream) return 0;  // a WAV after all, decoded whole
  const auto stream = sound.open_stream();
  if (!stream) return 0;
  std::vector<float> out(4096 * kMixChannels);
  int64_t read = 0;
  // A damaged stream may claim a day of sound: two seconds of it are enough.
  for (int n; read < 2 * kMixRate && (n = stream->Read(out.data(), 4096)) > 0;) {
    if (n > 4096) __builtin_trap();
    read += n;
  }
  stream->Seek(sound.frames / 2);
  stream->Read(out.data(), 4096);
  return 0;
}

int Fuzz_model(const uint8_t* data, size_t size) {
  ModelData model;
  ModelParseError error;
  if (!ParseModel(data, size, model, error)) {
    if (error.reason.empty()) __builtin_trap();
    return 0;
  }
  if (model.materials.size() > size_t(kMaxModelMaterials) || model.triangles.size() > size_t(kMaxModelTriangles))
    __builtin_trap();
  for (const ModelTriangle& t : model.triangles)
    if (t.material >= int(model.materials.size())) __builtin_trap();
  return 0;
}
