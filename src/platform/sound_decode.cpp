#include "platform/sound_decode.h"

#include <SDL2/SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/load_failures.h"
#include "platform/plain_files.h"

namespace {

// Sample rates a sound file may declare.
constexpr int kLowestRate = 1000;
constexpr int kHighestRate = 384000;
constexpr int64_t kLongestWavFrames = kMaxDecodedWavBytes / int64_t(sizeof(float) * kMixChannels);

uint32_t ReadLe32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// SDL takes memory for a chunk's claimed size before it reads the chunk, so every chunk up to and
// including the sound data must lie inside the file. The reason, or null when the layout holds.
const char* CheckWavChunks(const uint8_t* data, size_t size) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
    return "not a WAV file";
  size_t at = 12;
  while (size - at >= 8) {
    const uint32_t length = ReadLe32(data + at + 4);
    if (length > size - at - 8) return "a chunk claims more bytes than the file holds";
    if (std::memcmp(data + at, "data", 4) == 0) return nullptr;
    at += 8 + size_t(length) + (length & 1);  // chunks are padded to an even length
    if (at > size) break;
  }
  return "no sound data in the file";
}

// Converts interleaved audio of any SDL format to stereo float at the mix rate. SDL's resampler
// keeps the last few hundred frames back even when flushed, so the end is pushed out with
// silence; callers cut the output at the converted length.
class Converter {
 public:
  Converter(SDL_AudioFormat format, int channels, int rate)
      : stream_(SDL_NewAudioStream(format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS, kMixChannels,
                                   kMixRate)),
        format_(format),
        frame_bytes_(SDL_AUDIO_BITSIZE(format) / 8 * channels),
        rate_(rate) {}
  ~Converter() {
    if (stream_) SDL_FreeAudioStream(stream_);
  }
  bool Ok() const { return stream_ != nullptr; }
  bool Put(const void* data, int bytes) { return SDL_AudioStreamPut(stream_, data, bytes) == 0; }
  void Finish() {
    std::vector<uint8_t> silence(size_t(frame_bytes_) * size_t(rate_ / 10 + 64),
                                 format_ == AUDIO_U8 ? 0x80 : 0);
    SDL_AudioStreamPut(stream_, silence.data(), static_cast<int>(silence.size()));
    SDL_AudioStreamFlush(stream_);
  }
  void Clear() { SDL_AudioStreamClear(stream_); }
  int AvailableFrames() const { return SDL_AudioStreamAvailable(stream_) / int(sizeof(float) * kMixChannels); }
  int Get(float* out, int frames) {
    const int got = SDL_AudioStreamGet(stream_, out, frames * int(sizeof(float) * kMixChannels));
    return got < 0 ? 0 : got / int(sizeof(float) * kMixChannels);
  }

 private:
  SDL_AudioStream* stream_;
  SDL_AudioFormat format_;
  int frame_bytes_;
  int rate_;
};

// vorbisfile's I/O over one handle of the kit's file functions.
struct KitFile {
  FileFunctionTable table;
  int handle = 0;
};

size_t ReadCallback(void* buffer, size_t size, size_t count, void* source) {
  auto* file = static_cast<KitFile*>(source);
  const int64_t got = file->table.read(buffer, size, count, file->handle);
  return got < 0 ? 0 : static_cast<size_t>(got);
}
int SeekCallback(void* source, ogg_int64_t offset, int whence) {
  auto* file = static_cast<KitFile*>(source);
  const int origin = whence == SEEK_CUR ? kSeekCurrent : whence == SEEK_END ? kSeekEnd : kSeekSet;
  return file->table.seek(file->handle, offset, origin) == 0 ? 0 : -1;
}
long TellCallback(void* source) {
  auto* file = static_cast<KitFile*>(source);
  return static_cast<long>(file->table.tell(file->handle));
}
int CloseCallback(void* source) {
  auto* file = static_cast<KitFile*>(source);
  if (file->handle != 0) file->table.close(file->handle);
  file->handle = 0;
  return 0;
}

class OggStream final : public StreamDecoder {
 public:
  ~OggStream() override {
    if (open_) ov_clear(&vf_);  // closes the file through CloseCallback
    else CloseCallback(&file_);
  }

  // Null when the stream is ready, else the reason.
  const char* Open(const std::string& path) {
    file_.table = ActiveFileFunctions();
    const std::wstring wide = WidenUtf8(path);
    file_.handle = file_.table.open(wide.c_str(), 0, 1, 0);
    if (file_.handle == 0) return "the file cannot be opened";
    const ov_callbacks callbacks{ReadCallback, SeekCallback, CloseCallback, TellCallback};
    if (ov_open_callbacks(&file_, &vf_, nullptr, 0, callbacks) != 0) return "not an Ogg Vorbis file, or damaged";
    open_ = true;
    const vorbis_info* info = ov_info(&vf_, -1);
    if (!info || info->channels < 1 || info->rate < kLowestRate || info->rate > kHighestRate)
      return "unsupported channels or sample rate";
    rate_ = static_cast<int>(info->rate);
    // The length comes from the last page's granule position, which a damaged file may set to
    // anything: the conversion to mix frames must not overflow.
    const ogg_int64_t total = ov_pcm_total(&vf_, -1);
    int64_t scaled = 0;
    if (total <= 0) return "no length (an empty or damaged stream)";
    if (__builtin_mul_overflow(int64_t(total), int64_t(kMixRate), &scaled) || scaled / rate_ > kLongestStreamFrames)
      return "a length no stream can have (damaged last page)";
    frames_ = scaled / rate_;
    if (rate_ != kMixRate) {
      converter_ = std::make_unique<Converter>(AUDIO_F32SYS, kMixChannels, rate_);
      if (!converter_->Ok()) return "no converter for its sample rate";
    }
    return nullptr;
  }

  int64_t Frames() const override { return frames_; }

  bool Seek(int64_t frame) override {
    if (converter_) converter_->Clear();
    at_end_ = false;
    position_ = frame;
    return ov_pcm_seek(&vf_, frame * rate_ / kMixRate) == 0;
  }

  int Read(float* out, int frames) override {
    frames = static_cast<int>(std::min<int64_t>(frames, std::max<int64_t>(frames_ - position_, 0)));
    const int n = converter_ ? ReadConverted(out, frames) : DecodeStereo(out, frames);
    position_ += n;
    return n;
  }

 private:
  static constexpr int kStreamDecodeFrames = 4096;

  int ReadConverted(float* out, int frames) {
    // Another rate: decode at the file's rate and let SDL resample.
    std::vector<float> temp(size_t(kStreamDecodeFrames) * kMixChannels);
    while (converter_->AvailableFrames() < frames && !at_end_) {
      const int n = DecodeStereo(temp.data(), kStreamDecodeFrames);
      if (n > 0) {
        converter_->Put(temp.data(), n * int(sizeof(float) * kMixChannels));
      } else {
        at_end_ = true;
        converter_->Finish();
      }
    }
    return converter_->Get(out, frames);
  }

  // Decodes at the file's rate, mono doubled to both sides and channels past two dropped. The
  // channel count is taken per read: a chained file may change it from one link to the next.
  int DecodeStereo(float* out, int frames) {
    int done = 0;
    while (done < frames) {
      float** pcm = nullptr;
      int section = 0;
      const long n = ov_read_float(&vf_, &pcm, frames - done, &section);
      if (n == OV_HOLE) continue;  // a gap in the data: go on with what follows
      if (n <= 0) break;
      const vorbis_info* link = ov_info(&vf_, -1);
      const int right = link && link->channels > 1 ? 1 : 0;
      for (long i = 0; i < n; ++i) {
        out[(done + i) * 2] = pcm[0][i];
        out[(done + i) * 2 + 1] = pcm[right][i];
      }
      done += static_cast<int>(n);
    }
    return done;
  }

  KitFile file_;
  OggVorbis_File vf_{};
  bool open_ = false;
  int rate_ = kMixRate;
  int64_t frames_ = 0;
  int64_t position_ = 0;  // in mix frames
  std::unique_ptr<Converter> converter_;
  bool at_end_ = false;
};

// The first four bytes of the file, through the file functions.
bool ReadMagic(const std::string& path, char magic[4]) {
  const FileFunctionTable& table = ActiveFileFunctions();
  const std::wstring wide = WidenUtf8(path);
  const int handle = table.open(wide.c_str(), 0, 1, 0);
  if (handle == 0) return false;
  const bool ok = table.read(magic, 1, 4, handle) == 4;
  table.close(handle);
  return ok;
}

}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, std::vector<float>& out, std::string* error) {
  auto fail = [error](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!data || size == 0 || size > 0x7FFFFFFF) return fail("not a WAV file");
  if (const char* why = CheckWavChunks(data, size)) return fail(why);
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return fail("out of memory");
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV_RW(rw, 1, &spec, &buffer, &length)) return fail("unsupported or damaged WAV data");
  // The header's rate and the data's length decide how much memory the decoded sound takes, so
  // both are checked before anything is converted.
  const bool sane = spec.freq >= kLowestRate && spec.freq <= kHighestRate && spec.channels > 0 &&
                    SDL_AUDIO_BITSIZE(spec.format) >= 8 && length <= 0x7FFFFFFF;
  const int64_t frames =
      sane ? int64_t(length) / (SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels) * kMixRate / spec.freq : 0;
  if (!sane) {
    SDL_FreeWAV(buffer);
    return fail("unsupported sample rate, channels or sample size");
  }
  if (frames > kLongestWavFrames) {
    SDL_FreeWAV(buffer);
    return fail("the sound would take more than 16 MB once decoded");
  }
  Converter converter(spec.format, spec.channels, spec.freq);
  bool ok = converter.Ok() && converter.Put(buffer, static_cast<int>(length));
  SDL_FreeWAV(buffer);
  if (!ok) return fail("the sound cannot be converted");
  converter.Finish();
  out.resize(size_t(frames) * kMixChannels);
  out.resize(size_t(converter.Get(out.data(), static_cast<int>(frames))) * kMixChannels);
  if (out.empty()) return fail("no sound data in the file");
  return true;
}

std::unique_ptr<StreamDecoder> OpenOggStream(const std::string& path, std::string* error) {
  auto stream = std::make_unique<OggStream>();
  if (const char* why = stream->Open(path)) {
    if (error) *error = why;
    return nullptr;
  }
  return stream;
}

DecodedSound DecodeSoundFile(const std::string& path) {
  DecodedSound sound;
  char magic[4];
  if (!ReadMagic(path, magic)) {
    sound.error = kUnreadableFile;
    return sound;
  }
  if (std::memcmp(magic, "OggS", 4) == 0) {
    auto probe = OpenOggStream(path, &sound.error);
    if (!probe) return sound;
    sound.frames = probe->Frames();
    sound.open_stream = [path] { return OpenOggStream(path); };
    return sound;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, bytes)) {
    sound.error = kUnreadableFile;
    return sound;
  }
  auto pcm = std::make_shared<std::vector<float>>();
  if (!DecodeWav(bytes.data(), bytes.size(), *pcm, &sound.error)) return sound;
  sound.frames = static_cast<int64_t>(pcm->size()) / kMixChannels;
  sound.pcm = std::move(pcm);
  return sound;
}
