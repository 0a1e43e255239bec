// The mixer driven without a device: plays overlap, stop and resume, loops wrap without a gap, and
// volume changes land on a sounding play. Sounds are ramps, so each output sample names the frame
// it came from.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/mixer.h"

namespace {

// One step per frame: index i times 2^-16 is exact in a float while i stays below 2^24, so
// MixFrames can round each sample back to its frame.
constexpr float kStep = 1.0f / 65536.0f;

// Frame i holds i * kStep on both sides.
std::shared_ptr<const std::vector<float>> Ramp(int frames) {
  auto samples = std::make_shared<std::vector<float>>(size_t(frames) * 2);
  for (int i = 0; i < frames; ++i) (*samples)[2 * i] = (*samples)[2 * i + 1] = float(i) * kStep;
  return samples;
}

// A streamed ramp that hands out at most `chunk` frames per read, so queue blocks end anywhere.
class RampDecoder final : public StreamDecoder {
 public:
  RampDecoder(int frames, int chunk) : frames_(frames), chunk_(chunk) {}
  int64_t Frames() const override { return frames_; }
  // pos_ moves even when the frame is out of range and false is returned.
  bool Seek(int64_t frame) override {
    pos_ = frame;
    return frame >= 0 && frame <= frames_;
  }
  int Read(float* out, int frames) override {
    // n is the least of the request, the chunk and the frames left, so a read at the end returns
    // 0.
    const int n = int(std::min<int64_t>({int64_t(frames), int64_t(chunk_), frames_ - pos_}));
    for (int i = 0; i < n; ++i) out[2 * i] = out[2 * i + 1] = float(pos_ + i) * kStep;
    pos_ += n;
    return n;
  }

 private:
  int64_t frames_, pos_ = 0;
  int chunk_;
};

// Mixes `frames` frames, checks that both sides match, and turns each left sample back into a
// frame index; two plays at once read as the sum of their indexes.
std::vector<int> MixFrames(Mixer& mixer, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  mixer.Mix(out.data(), frames);
  std::vector<int> ids(frames);
  for (int i = 0; i < frames; ++i) {
    EXPECT_EQ(out[2 * i], out[2 * i + 1]);
    ids[i] = int(std::lround(out[2 * i] / kStep));
  }
  return ids;
}

struct Kind {
  const char* name;
  bool streamed;
};

class MixerKinds : public ::testing::TestWithParam<Kind> {
 protected:
  // Parameterised on Kind: either a PCM ramp held in memory, or a streamed RampDecoder handing out
  // 700 frames per read.
  std::shared_ptr<MixSound> Add(Mixer& mixer, int frames, int voices = 3) {
    if (!GetParam().streamed) return mixer.AddPcm(Ramp(frames), voices);
    return mixer.AddStream([frames] { return std::make_unique<RampDecoder>(frames, 700); }, frames, voices);
  }
};

TEST_P(MixerKinds, ASecondPlayOverlapsOnAnotherBuffer) {
  Mixer mixer;
  auto sound = Add(mixer, 10000);
  mixer.Play(*sound, false, true);
  MixFrames(mixer, 1000);
  mixer.Play(*sound, false, true);
  EXPECT_EQ(mixer.PlayingVoices(*sound), 2);
  const std::vector<int> ids = MixFrames(mixer, 10);
  // The first play is 1000 frames in and the second starts at 0, so frame i reads (1000 + i) + i.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(ids[i], (1000 + i) + i) << "both plays are heard";
}

TEST_P(MixerKinds, WhenEveryBufferSoundsTheOldestPlayRestarts) {
  Mixer mixer;
  auto sound = Add(mixer, 10000, 2);
  mixer.Play(*sound, false, true);
  MixFrames(mixer, 300);
  mixer.Play(*sound, false, true);
  MixFrames(mixer, 100);
  mixer.Play(*sound, false, true);
  EXPECT_EQ(mixer.PlayingVoices(*sound), 2);
  // With both voices taken, the third play restarts the one begun first (400 frames in) at 0. The
  // other sits at 100, so the sum is 100 + 0.
  EXPECT_EQ(MixFrames(mixer, 1)[0], 100 + 0) << "the newer play goes on, the oldest starts over";
}

TEST_P(MixerKinds, StopThenResumeContinuesFromTheSamePlace) {
  Mixer mixer;
  auto sound = Add(mixer, 10000);
  mixer.Play(*sound, true, true);
  MixFrames(mixer, 1234);
  mixer.Stop(*sound);
  EXPECT_FALSE(mixer.IsPlaying(*sound));
  EXPECT_EQ(MixFrames(mixer, 500), std::vector<int>(500, 0));
  // With its third argument false, Play resumes at frame 1234 where Stop left it; with true, as
  // further down, it starts at 0.
  mixer.Play(*sound, true, false);
  EXPECT_EQ(MixFrames(mixer, 3), (std::vector<int>{1234, 1235, 1236}));
  mixer.Play(*sound, true, false);  // already sounding: nothing changes
  EXPECT_EQ(mixer.PlayingVoices(*sound), 1);
  mixer.Stop(*sound);
  mixer.Play(*sound, true, true);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0) << "from the top";
}

TEST_P(MixerKinds, ALoopWrapsToItsLoopPointWithoutAGap) {
  Mixer mixer;
  const int frames = 3000;
  auto sound = Add(mixer, frames);
  // 882 frames in 20 ms is 44.1 frames per millisecond.
  mixer.SetLoopStartMs(*sound, 20);  // 882 frames
  mixer.Play(*sound, true, true);
  MixFrames(mixer, frames - 5);
  const std::vector<int> ids = MixFrames(mixer, 10);
  EXPECT_EQ(ids, (std::vector<int>{2995, 2996, 2997, 2998, 2999, 882, 883, 884, 885, 886}));
  // Around again, many times over.
  std::vector<int> longer = MixFrames(mixer, 3 * (frames - 882));
  EXPECT_EQ(longer.back(), 886);
  EXPECT_TRUE(mixer.IsPlaying(*sound));
}

TEST_P(MixerKinds, APlayOnceEndsAndTheNextResumeStartsAtTheTop) {
  Mixer mixer;
  auto sound = Add(mixer, 2000);
  mixer.Play(*sound, false, true);
  const std::vector<int> ids = MixFrames(mixer, 2100);
  EXPECT_EQ(ids[1999], 1999);
  // Past frame 1999 the play has ended; this 0 is silence.
  EXPECT_EQ(ids[2000], 0);
  EXPECT_FALSE(mixer.IsPlaying(*sound));
  mixer.Play(*sound, false, false);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 0);
}

TEST_P(MixerKinds, VolumeChangesApplyToASoundingPlay) {
  Mixer mixer;
  auto sound = Add(mixer, 100000);
  mixer.Play(*sound, false, true);
  MixFrames(mixer, 40000);
  mixer.SetVolume(*sound, 128);
  std::vector<float> out(2);
  mixer.Mix(out.data(), 1);
  // After 40000 frames the next sample is 40000 * kStep scaled by the gain for volume 128.
  EXPECT_FLOAT_EQ(out[0], 40000 * kStep * VolumeToGain(128));
  mixer.SetVolume(*sound, 0);
  mixer.Mix(out.data(), 1);
  EXPECT_EQ(out[0], 0.0f);
  mixer.SetVolume(*sound, 999);  // clamped
  EXPECT_EQ(mixer.Volume(*sound), 255);
}

TEST_P(MixerKinds, AdvanceWithoutADeviceKeepsTheSamePlaces) {
  Mixer mixer;
  auto sound = Add(mixer, 3000);
  mixer.SetLoopStartMs(*sound, 20);
  mixer.Play(*sound, true, true);
  // 5120 frames: 2995 reach frame 2995, then 2118 go to the end and round to 2995 again, then 5
  // reach the end and 2 more land at 884.
  mixer.Advance(2995 + 2118 + 7);  // past the end, once round the loop, 7 more
  EXPECT_EQ(mixer.Position(*sound), 882 + 2);
  EXPECT_EQ(MixFrames(mixer, 1)[0], 884);
}

INSTANTIATE_TEST_SUITE_P(Sounds, MixerKinds, ::testing::Values(Kind{"pcm", false}, Kind{"stream", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MixerVolume, TheCurveRisesEvenlyFromSilenceToFull) {
  EXPECT_EQ(VolumeToGain(0), 0.0f);
  EXPECT_EQ(VolumeToGain(255), 1.0f);
  EXPECT_EQ(VolumeToGain(-5), 0.0f);
  EXPECT_EQ(VolumeToGain(300), 1.0f);
  for (int v = 1; v <= 255; ++v) EXPECT_GT(VolumeToGain(v), VolumeToGain(v - 1));
  // Volume 128 sits within 0.1 dB of -12 dB. Every step up from 0 to 255 raises the gain, and
  // values outside that range are clamped.
  EXPECT_NEAR(20 * std::log10(VolumeToGain(128)), -12.0, 0.1);
}

TEST(MixerStream, AStreamThatCannotOpenEndsQuietly) {
  Mixer mixer;
  // The factory yields no decoder, so the play gives silence and is no longer playing.
  auto sound = mixer.AddStream([] { return std::unique_ptr<StreamDecoder>(); }, 1000, 3);
  mixer.Play(*sound, true, true);
  EXPECT_EQ(MixFrames(mixer, 100), std::vector<int>(100, 0));
  EXPECT_FALSE(mixer.IsPlaying(*sound));
}

// A float file may hold NaN (or infinite) samples: they are silence, and every other sound mixed
// into the same buffer is still heard as it is.
TEST(MixerSamples, NonFiniteSamplesAreSilenceAndSpoilNothingElse) {
  Mixer mixer;
  auto bad = std::make_shared<std::vector<float>>(size_t(64) * 2, std::nanf(""));
  (*bad)[10] = INFINITY;
  (*bad)[11] = -INFINITY;
  (*bad)[20] = 0.25f;  // a real sample among them still sounds
  auto poisoned = mixer.AddPcm(bad, 1);
  auto ramp = mixer.AddPcm(Ramp(64), 1);
  mixer.Play(*poisoned, false, true);
  mixer.Play(*ramp, false, true);
  std::vector<float> out(size_t(64) * 2);
  mixer.Mix(out.data(), 64);
  for (int i = 0; i < 64 * 2; ++i) {
    // Sample i belongs to frame i / 2. Sample 20 is frame 10's left side, where 0.25 adds to the
    // ramp; the NaN and infinite samples add nothing.
    const float expected = float(i / 2) * kStep + (i == 20 ? 0.25f : 0.0f);
    EXPECT_EQ(out[i], expected) << "sample " << i;
  }
}

}  // namespace
