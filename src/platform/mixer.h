#pragma once
// The kit's sound mixer: every loaded sound with its play buffers (voices), mixed to 44.1 kHz
// stereo float. It needs no device: SDL's audio callback pulls Mix(), tests pull it themselves, and
// without a device Advance() moves the plays on by the clock so that their state stays true.
// Streamed sounds are decoded ahead into short queues by FeedStreams() on the music thread (or inside
// Mix() when inline feeding is on), so the callback never waits on a file.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

// Volume 0..255 to linear gain on a square law: loudness follows the fader, so equal steps of
// the volume sound like equal steps of loudness (128 is about -12 dB), and 0 is silence.
float VolumeToGain(int volume);
int64_t MillisToFrames(int64_t ms);
int64_t FramesToMillis(int64_t frames);

// A decoder of a streamed sound; its output is stereo float at kMixRate.
class StreamDecoder {
 public:
  virtual ~StreamDecoder() = default;
  virtual int64_t Frames() const = 0;  // the whole length, in mix frames
  virtual bool Seek(int64_t frame) = 0;
  // Up to `frames` frames into out (2 floats each); 0 at the end or on error.
  virtual int Read(float* out, int frames) = 0;
};
using StreamOpener = std::function<std::unique_ptr<StreamDecoder>()>;

struct MixSound;  // one loaded sound and its voices (owned by the mixer)

class Mixer {
 public:
  Mixer();
  ~Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // A sound held whole in memory (stereo float frames at kMixRate).
  std::shared_ptr<MixSound> AddPcm(std::shared_ptr<const std::vector<float>> samples, int voices);
  // A streamed sound of `frames` frames; each voice opens its own decoder when it first plays.
  std::shared_ptr<MixSound> AddStream(StreamOpener open, int64_t frames, int voices);
  void Remove(const std::shared_ptr<MixSound>& sound);
  void Clear();

  // Starts a play on a free voice (or the oldest one when all sound). from_start false resumes
  // where Stop left the sound, and does nothing while it still sounds.
  void Play(MixSound& sound, bool loop, bool from_start);
  // Stops every voice and keeps the newest one's place for a resume.
  void Stop(MixSound& sound);
  bool IsPlaying(const MixSound& sound) const;
  int PlayingVoices(const MixSound& sound) const;
  void SetVolume(MixSound& sound, int volume);
  int Volume(const MixSound& sound) const;
  // Where a looping play goes on after the end; a point past the end loops to the top.
  void SetLoopStartMs(MixSound& sound, int ms);
  int LoopStartMs(const MixSound& sound) const;
  // The newest voice's place in frames; while stopped, where a resume would start.
  int64_t Position(const MixSound& sound) const;
  int64_t Frames(const MixSound& sound) const;

  // Renders `frames` frames (interleaved stereo) and moves every play on.
  void Mix(float* out, int frames);
  // Moves every play on by `frames` without rendering (no device).
  void Advance(int64_t frames);
  // Decodes ahead for every sounding stream (the music thread).
  void FeedStreams();
  // When on, Mix decodes streams itself as it needs them (tests, and no music thread).
  void SetInlineFeeding(bool on);

 private:
  mutable std::mutex mutex_;
  std::vector<std::shared_ptr<MixSound>> sounds_;
  uint64_t play_counter_ = 0;
  bool inline_feeding_ = true;
};
