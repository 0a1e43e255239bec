#include "platform/mixer.h"

#include <algorithm>
#include <cmath>
#include <deque>

namespace {

constexpr int64_t kStreamAhead = kMixRate / 2;  // frames queued ahead of each streamed play
constexpr int kStreamChunk = 4096;               // frames decoded at a time

// Contiguous decoded frames of a stream, starting at `start` in the sound.
struct Block {
  int64_t start = 0;
  std::vector<float> samples;
  int64_t used = 0;  // frames already mixed
  int64_t Frames() const { return static_cast<int64_t>(samples.size()) / kMixChannels; }
};

}  // namespace

// The decoding side of one streamed voice. The decoder itself is only touched by whoever feeds
// (the music thread, or Mix with inline feeding); everything else is guarded by `mutex`.
struct StreamState {
  std::mutex mutex;
  std::deque<Block> blocks;
  int64_t buffered = 0;
  uint64_t generation = 0;  // bumped by every reposition; stale decodes are dropped
  bool need_seek = true;
  int64_t seek_to = 0;
  bool loop = false;
  int64_t loop_start = 0;
  bool ended = false;  // a play-once reached the end, or the decoder failed

  std::unique_ptr<StreamDecoder> decoder;
  int64_t decode_next = 0;
};

struct Voice {
  bool active = false;
  bool loop = false;
  int64_t pos = 0;
  uint64_t started = 0;
  std::shared_ptr<StreamState> stream;
};

struct MixSound {
  std::shared_ptr<const std::vector<float>> pcm;
  StreamOpener open;
  int64_t frames = 0;
  std::vector<Voice> voices;
  int volume = 255;
  float gain = 1.0f;
  int loop_ms = 0;
  int64_t resume_pos = 0;

  int64_t LoopStartFrame() const {
    const int64_t frame = MillisToFrames(loop_ms);
    return frame < frames ? frame : 0;
  }
  Voice* Newest() {
    Voice* newest = nullptr;
    for (Voice& v : voices)
      if (v.active && (!newest || v.started > newest->started)) newest = &v;
    return newest;
  }
};

namespace {

void Reposition(StreamState& st, int64_t pos, bool loop, int64_t loop_start) {
  std::lock_guard<std::mutex> lock(st.mutex);
  st.blocks.clear();
  st.buffered = 0;
  ++st.generation;
  st.need_seek = true;
  st.seek_to = pos;
  st.loop = loop;
  st.loop_start = loop_start;
  st.ended = false;
}

// Decodes one chunk into the queue unless `want` frames are queued already. Returns false when
// nothing more will come.
bool FeedOne(StreamState& st, const StreamOpener& open, int64_t want) {
  uint64_t generation;
  bool seek, loop;
  int64_t seek_to, loop_start;
  {
    std::lock_guard<std::mutex> lock(st.mutex);
    if (st.ended) return false;
    if (st.buffered >= want) return true;
    generation = st.generation;
    seek = st.need_seek;
    seek_to = st.seek_to;
    loop = st.loop;
    loop_start = st.loop_start;
    st.need_seek = false;
  }
  bool ended = false;
  std::vector<Block> fresh;
  if (!st.decoder && open) st.decoder = open();
  if (!st.decoder) {
    ended = true;
  } else {
    if (seek) {
      if (!st.decoder->Seek(seek_to)) ended = true;
      st.decode_next = seek_to;
    }
    // At the end a loop seeks back and goes on in the same feed, so the queue has no gap.
    for (int attempts = 0; !ended && attempts < 2; ++attempts) {
      Block block;
      block.start = st.decode_next;
      block.samples.resize(size_t(kStreamChunk) * kMixChannels);
      const int n = st.decoder->Read(block.samples.data(), kStreamChunk);
      if (n > 0) {
        block.samples.resize(size_t(n) * kMixChannels);
        st.decode_next += n;
        fresh.push_back(std::move(block));
        break;
      }
      if (!loop || !st.decoder->Seek(loop_start)) {
        ended = true;
      } else {
        st.decode_next = loop_start;
      }
    }
    if (fresh.empty() && !ended) ended = true;  // a loop that yields nothing at all
  }
  std::lock_guard<std::mutex> lock(st.mutex);
  if (st.generation != generation) return true;  // repositioned meanwhile: decode again
  for (Block& block : fresh) {
    st.buffered += block.Frames();
    st.blocks.push_back(std::move(block));
  }
  if (ended) st.ended = true;
  return !ended;
}

}  // namespace

float VolumeToGain(int volume) {
  const float v = static_cast<float>(std::clamp(volume, 0, 255)) / 255.0f;
  return v * v;
}
int64_t MillisToFrames(int64_t ms) { return ms <= 0 ? 0 : ms * kMixRate / 1000; }
int64_t FramesToMillis(int64_t frames) { return frames * 1000 / kMixRate; }

Mixer::Mixer() = default;
Mixer::~Mixer() = default;

std::shared_ptr<MixSound> Mixer::AddPcm(std::shared_ptr<const std::vector<float>> samples, int voices) {
  auto sound = std::make_shared<MixSound>();
  sound->frames = samples ? static_cast<int64_t>(samples->size()) / kMixChannels : 0;
  sound->pcm = std::move(samples);
  sound->voices.resize(static_cast<size_t>(std::clamp(voices, 1, 16)));
  std::lock_guard<std::mutex> lock(mutex_);
  sounds_.push_back(sound);
  return sound;
}

std::shared_ptr<MixSound> Mixer::AddStream(StreamOpener open, int64_t frames, int voices) {
  auto sound = std::make_shared<MixSound>();
  sound->open = std::move(open);
  sound->frames = std::max<int64_t>(frames, 0);
  sound->voices.resize(static_cast<size_t>(std::clamp(voices, 1, 16)));
  for (Voice& v : sound->voices) v.stream = std::make_shared<StreamState>();
  std::lock_guard<std::mutex> lock(mutex_);
  sounds_.push_back(sound);
  return sound;
}

void Mixer::Remove(const std::shared_ptr<MixSound>& sound) {
  std::lock_guard<std::mutex> lock(mutex_);
  for (Voice& v : sound->voices) v.active = false;
  sounds_.erase(std::remove(sounds_.begin(), sounds_.end(), sound), sounds_.end());
}

void Mixer::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  sounds_.clear();
}

void Mixer::Play(MixSound& sound, bool loop, bool from_start) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (!from_start && sound.Newest()) return;
  int64_t pos = from_start ? 0 : sound.resume_pos;
  if (pos >= sound.frames) pos = 0;
  Voice* voice = nullptr;
  for (Voice& v : sound.voices)
    if (!v.active) {
      voice = &v;
      break;
    }
  if (!voice) {  // every buffer sounds: the oldest play makes way
    voice = &sound.voices[0];
    for (Voice& v : sound.voices)
      if (v.started < voice->started) voice = &v;
  }
  voice->active = sound.frames > 0;
  voice->loop = loop;
  voice->pos = pos;
  voice->started = ++play_counter_;
  if (voice->stream) Reposition(*voice->stream, pos, loop, sound.LoopStartFrame());
}

void Mixer::Stop(MixSound& sound) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* newest = sound.Newest()) sound.resume_pos = newest->pos;
  for (Voice& v : sound.voices) v.active = false;
}

bool Mixer::IsPlaying(const MixSound& sound) const { return PlayingVoices(sound) > 0; }

int Mixer::PlayingVoices(const MixSound& sound) const {
  std::lock_guard<std::mutex> lock(mutex_);
  int n = 0;
  for (const Voice& v : sound.voices) n += v.active ? 1 : 0;
  return n;
}

void Mixer::SetVolume(MixSound& sound, int volume) {
  std::lock_guard<std::mutex> lock(mutex_);
  sound.volume = std::clamp(volume, 0, 255);
  sound.gain = VolumeToGain(sound.volume);
}

int Mixer::Volume(const MixSound& sound) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sound.volume;
}

void Mixer::SetLoopStartMs(MixSound& sound, int ms) {
  std::lock_guard<std::mutex> lock(mutex_);
  sound.loop_ms = std::max(ms, 0);
  for (Voice& v : sound.voices)
    if (v.stream) {
      std::lock_guard<std::mutex> stream_lock(v.stream->mutex);
      v.stream->loop_start = sound.LoopStartFrame();
    }
}

int Mixer::LoopStartMs(const MixSound& sound) const {
  std::lock_guard<std::mutex> lock(mutex_);
  return sound.loop_ms;
}

int64_t Mixer::Position(const MixSound& sound) const {
  std::lock_guard<std::mutex> lock(mutex_);
  const Voice* newest = const_cast<MixSound&>(sound).Newest();
  return newest ? newest->pos : sound.resume_pos;
}

int64_t Mixer::Frames(const MixSound& sound) const { return sound.frames; }

namespace {

// A play that ran off its end: a loop goes on from the loop start, a single play stops there.
bool WrapOrEnd(MixSound& sound, Voice& v) {
  if (v.pos < sound.frames) return true;
  if (!v.loop) {
    v.active = false;
    if (!sound.Newest()) sound.resume_pos = 0;
    return false;
  }
  const int64_t start = sound.LoopStartFrame();
  v.pos = start + (v.pos - sound.frames) % (sound.frames - start);
  return true;
}

// A float file may hold NaN or infinite samples; they are silence, or one of them would turn the
// whole mixed buffer, and every other sound in it, into NaN.
void AddSamples(float* dst, const float* src, int count, float gain) {
  for (int i = 0; i < count; ++i) dst[i] += (std::isfinite(src[i]) ? src[i] : 0.0f) * gain;
}

void MixPcm(MixSound& sound, Voice& v, float* out, int frames) {
  const float* samples = sound.pcm->data();
  int done = 0;
  while (done < frames && v.active) {
    const int n = static_cast<int>(std::min<int64_t>(frames - done, sound.frames - v.pos));
    const float* src = samples + v.pos * kMixChannels;
    float* dst = out + size_t(done) * kMixChannels;
    AddSamples(dst, src, n * kMixChannels, sound.gain);
    done += n;
    v.pos += n;
    WrapOrEnd(sound, v);
  }
}

void MixStream(MixSound& sound, Voice& v, float* out, int frames, bool inline_feeding) {
  StreamState& st = *v.stream;
  if (inline_feeding) {
    for (;;) {
      {
        std::lock_guard<std::mutex> lock(st.mutex);
        if (st.buffered >= frames || st.ended) break;
      }
      if (!FeedOne(st, sound.open, frames)) break;
    }
  }
  std::lock_guard<std::mutex> lock(st.mutex);
  int done = 0;
  while (done < frames) {
    if (st.blocks.empty()) {
      // Nothing queued: at the end of a single play it stops; otherwise the feed is late and
      // this stretch is silent while the place holds.
      if (st.ended) {
        v.active = false;
        if (!sound.Newest()) sound.resume_pos = 0;
      }
      return;
    }
    Block& block = st.blocks.front();
    const int n = static_cast<int>(std::min<int64_t>(frames - done, block.Frames() - block.used));
    const float* src = block.samples.data() + block.used * kMixChannels;
    float* dst = out + size_t(done) * kMixChannels;
    AddSamples(dst, src, n * kMixChannels, sound.gain);
    done += n;
    block.used += n;
    st.buffered -= n;
    v.pos = block.start + block.used;
    if (block.used == block.Frames()) st.blocks.pop_front();
  }
}

}  // namespace

void Mixer::Mix(float* out, int frames) {
  std::fill(out, out + size_t(frames) * kMixChannels, 0.0f);
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& sound : sounds_)
    for (Voice& v : sound->voices) {
      if (!v.active) continue;
      if (v.stream) MixStream(*sound, v, out, frames, inline_feeding_);
      else MixPcm(*sound, v, out, frames);
    }
  for (int i = 0; i < frames * kMixChannels; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::Advance(int64_t frames) {
  if (frames <= 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& sound : sounds_)
    for (Voice& v : sound->voices) {
      if (!v.active) continue;
      v.pos += frames;
      if (WrapOrEnd(*sound, v) && v.stream) Reposition(*v.stream, v.pos, v.loop, sound->LoopStartFrame());
    }
}

void Mixer::FeedStreams() {
  struct Work {
    std::shared_ptr<StreamState> stream;
    StreamOpener open;
  };
  std::vector<Work> work;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& sound : sounds_)
      for (Voice& v : sound->voices)
        if (v.active && v.stream) work.push_back({v.stream, sound->open});
  }
  for (Work& w : work)
    while (true) {
      {
        std::lock_guard<std::mutex> lock(w.stream->mutex);
        if (w.stream->buffered >= kStreamAhead || w.stream->ended) break;
      }
      if (!FeedOne(*w.stream, w.open, kStreamAhead)) break;
    }
}

void Mixer::SetInlineFeeding(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  inline_feeding_ = on;
}
