// Sound handles on the headless backend: real decoding of WAV and Ogg Vorbis through the file
// layer, with plays moving on by the virtual clock.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include "platform/backend.h"
#include "platform/files.h"
#include "platform/time_random.h"
#include "platform/headless/headless_sound.h"
#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/sound_internal.h"
#include "platform/window.h"
#include "platform/sound_synth.h"  // tests/platform
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

namespace {

// Each test writes its sound files into a temporary directory of its own and runs on the headless
// kit, where positions move only by headless::AdvanceClock.
class SoundHandles : public HeadlessKitTest {
 protected:
  TempDir dir_;
};

TEST_F(SoundHandles, AWavPlaysOnceAndEndsByTheClock) {
  // 11025 frames at 22050 Hz is 500 ms, so the sound is still playing after 300 ms and has ended
  // after 550.
  const std::string path = dir_.Write("se/shot.wav", MakeWav(11025, 22050, 1));  // 500 ms
  const int handle = LoadSoundHandle(path, 3, -1);
  ASSERT_GT(handle, 0);
  headless::SoundState state = headless::SoundStateOf(handle);
  EXPECT_TRUE(state.loaded);
  EXPECT_FALSE(state.streamed);
  EXPECT_EQ(state.length_ms, 500);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
  EXPECT_EQ(PlaySoundHandle(handle, kPlayBack, 1), 0);
  // A volume set after the play started is kept on the handle, as the check after 300 ms shows.
  EXPECT_EQ(SetSoundVolume(200, handle), 0);
  headless::AdvanceClock(300);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  EXPECT_EQ(headless::SoundStateOf(handle).position_ms, 300);
  EXPECT_EQ(headless::SoundStateOf(handle).volume, 200);
  headless::AdvanceClock(250);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
}

TEST_F(SoundHandles, LoopStopAndResumeFollowTheVirtualClock) {
  // 44100 stereo frames at 44100 Hz make a sound 1000 ms long.
  const int handle = LoadSoundHandle(dir_.Write("bgm.wav", MakeWav(44100, 44100, 2)), 3, -1);  // 1 s
  ASSERT_GT(handle, 0);
  SetSoundLoopStart(400, handle);
  PlaySoundHandle(handle, kPlayLoop, 1);
  // Playing reaches the end at 1000 ms and wraps to the loop start at 400, and the remaining 300
  // ms leave it at 700.
  headless::AdvanceClock(1300);  // 1000 to the end, then 300 past the loop point
  EXPECT_EQ(headless::SoundStateOf(handle).position_ms, 700);
  StopSoundHandle(handle);
  headless::AdvanceClock(5000);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
  EXPECT_EQ(headless::SoundStateOf(handle).position_ms, 700) << "a stopped sound keeps its place";
  SetSoundLoopStart(400, handle);
  // With 0 as its last argument the play continues from the kept 700 ms, so 100 ms later it stands
  // at 800 rather than 100.
  PlaySoundHandle(handle, kPlayLoop, 0);
  headless::AdvanceClock(100);
  EXPECT_EQ(headless::SoundStateOf(handle).position_ms, 800);
  EXPECT_EQ(headless::SoundStateOf(handle).loop_ms, 400);
}

TEST_F(SoundHandles, TwoRequestsOfASoundingHandleOverlap) {
  const int handle = LoadSoundHandle(dir_.Write("d.wav", MakeWav(22050, 22050, 1)), 3, -1);
  // Each play of a handle that is still sounding adds a voice. The sound lasts 1000 ms, so at 1050
  // ms the voice started at 0 has ended and the one started at 100 has 50 ms left; StopSoundHandle
  // silences them both.
  PlaySoundHandle(handle, kPlayBack, 1);
  headless::AdvanceClock(100);
  PlaySoundHandle(handle, kPlayBack, 1);
  EXPECT_EQ(headless::SoundStateOf(handle).voices_playing, 2);
  headless::AdvanceClock(950);
  EXPECT_EQ(headless::SoundStateOf(handle).voices_playing, 1);
  StopSoundHandle(handle);
  EXPECT_EQ(headless::SoundStateOf(handle).voices_playing, 0);
}

TEST_F(SoundHandles, InertAndBadHandlesAndFiles) {
  // 0, -1 and a number never handed out are each refused with -1 by every handle call.
  for (int handle : {0, -1, 12345}) {
    EXPECT_EQ(PlaySoundHandle(handle, kPlayLoop, 1), -1);
    EXPECT_EQ(StopSoundHandle(handle), -1);
    EXPECT_EQ(IsSoundPlaying(handle), -1);
    EXPECT_EQ(SetSoundVolume(100, handle), -1);
    EXPECT_EQ(SetSoundLoopStart(100, handle), -1);
  }
  EXPECT_EQ(LoadSoundHandle(dir_.File("missing.wav")), -1);
  // Only the RIFF tag, or only the OggS capture pattern, with no real header behind it is not
  // enough to load.
  EXPECT_EQ(LoadSoundHandle(dir_.Write("junk.wav", {'R', 'I', 'F', 'F', 1, 2, 3})), -1);
  EXPECT_EQ(LoadSoundHandle(dir_.Write("junk.ogg", {'O', 'g', 'g', 'S', 0, 0, 0, 0})), -1);
  std::vector<uint8_t> cut = MakeWav(1000, 22050, 1);
  // Cutting to 30 bytes ends the file before its data chunk begins.
  cut.resize(30);
  EXPECT_EQ(LoadSoundHandle(dir_.Write("cut.wav", cut)), -1);
  // None of the failed loads above leaves a handle behind.
  EXPECT_EQ(LiveSoundHandles(), 0);
}

TEST_F(SoundHandles, ReleasedHandlesGoQuiet) {
  const int handle = LoadSoundHandle(dir_.Write("a.wav", MakeWav(22050, 22050, 1)));
  PlaySoundHandle(handle, kPlayLoop, 1);
  // Once released, the handle is unknown to later calls, which return -1 even though it was
  // looping.
  EXPECT_EQ(ReleaseKitHandle(handle), 0);
  EXPECT_EQ(IsSoundPlaying(handle), -1);
  EXPECT_EQ(LiveSoundHandles(), 0);
}

TEST_F(SoundHandles, BackgroundLoadsKeepWhatWasAskedUntilTheyFinish) {
  const std::string path = dir_.Write("bg.wav", MakeWav(22050, 22050, 1));
  // Background loads stay pending until headless::CompleteLoads, so the test can act on a handle
  // before its data arrives.
  headless::HoldLoads(true);
  SetAsyncLoading(1);
  // Even with background loading on, a missing file gives -1 at once rather than a handle.
  EXPECT_EQ(LoadSoundHandle(dir_.File("missing.wav")), -1) << "a missing file fails at once";
  const int handle = LoadSoundHandle(path);
  const int released = LoadSoundHandle(path);
  SetAsyncLoading(0);
  ASSERT_GT(handle, 0);
  EXPECT_FALSE(headless::SoundStateOf(handle).loaded);
  // The volume and the looping play asked for before the data arrives are kept, and IsSoundPlaying
  // already answers 1; CompleteLoads then applies them to the loaded sound.
  SetSoundVolume(90, handle);
  PlaySoundHandle(handle, kPlayLoop, 1);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  // Releasing the second handle while its load is pending leaves only one live handle once the
  // loads finish.
  ReleaseKitHandle(released);
  headless::CompleteLoads();
  const headless::SoundState state = headless::SoundStateOf(handle);
  EXPECT_TRUE(state.loaded);
  EXPECT_EQ(state.voices_playing, 1);
  EXPECT_EQ(state.volume, 90);
  EXPECT_EQ(LiveSoundHandles(), 1);
}

TEST_F(SoundHandles, OggIsStreamedThroughTheFileLayer) {
  // 88200 frames at 44100 Hz give the 2000 ms length checked below.
  const std::string path = dir_.Write("b_m/01.ogg", MakeOgg(44100 * 2, 44100));
  const int handle = LoadSoundHandle(path, 3, -1);
  ASSERT_GT(handle, 0);
  const headless::SoundState state = headless::SoundStateOf(handle);
  EXPECT_TRUE(state.streamed);
  EXPECT_EQ(state.length_ms, 2000);
  SetSoundLoopStart(500, handle);
  PlaySoundHandle(handle, kPlayLoop, 1);
  // The play wraps at 2000 ms to the loop start at 500, and the remaining 600 ms leave it at 1100.
  headless::AdvanceClock(2600);
  EXPECT_EQ(headless::SoundStateOf(handle).position_ms, 1100);
}

// Decoding the whole file straight through is the reference for what the stream plays after a wrap.
std::vector<float> DecodeAll(const std::vector<uint8_t>& ogg) {
  OggVorbis_File vf;
  // The whole file is passed as initial data with no data source behind it, so vorbisfile decodes
  // from the buffer alone.
  EXPECT_EQ(ov_open_callbacks(nullptr, &vf, reinterpret_cast<const char*>(ogg.data()), long(ogg.size()),
                              OV_CALLBACKS_NOCLOSE),
            0);
  std::vector<float> out;
  for (;;) {
    float** pcm;
    int section;
    // Reads at most 4096 frames per call; 0 at the end and a negative error both stop the loop,
    // and only channels 0 and 1 are kept.
    const long n = ov_read_float(&vf, &pcm, 4096, &section);
    if (n <= 0) break;
    for (long i = 0; i < n; ++i) {
      out.push_back(pcm[0][i]);
      out.push_back(pcm[1][i]);
    }
  }
  ov_clear(&vf);
  return out;
}

TEST_F(SoundHandles, AStreamedLoopPlaysTheLoopPointNextWithoutAGap) {
  const std::vector<uint8_t> ogg = MakeOgg(30000, 44100);
  const std::string path = dir_.Write("loop.ogg", ogg);
  const std::vector<float> whole = DecodeAll(ogg);
  // 30000 stereo frames give 60000 interleaved floats.
  ASSERT_EQ(whole.size(), 60000u);
  Mixer mixer;
  auto sound = mixer.AddStream([path] { return OpenOggStream(path); }, 30000, 3);
  mixer.SetLoopStartMs(*sound, 100);  // frame 4410
  mixer.Play(*sound, true, true);
  std::vector<float> out(size_t(30010) * 2);
  // Mixing 30010 frames runs 10 frames past the end, and those must equal the frames from 4410
  // onward of the straight decode, with no silence at the wrap.
  mixer.Mix(out.data(), 30010);
  for (int i = 0; i < 30000; i += 997) EXPECT_NEAR(out[2 * i], whole[2 * i], 1e-6) << i;
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[2 * (30000 + i)], whole[2 * (4410 + i)], 1e-4) << i;
}

TEST_F(SoundHandles, OtherRatesAndMonoAreConvertedToTheMix) {
  std::vector<float> pcm;
  const std::vector<uint8_t> wav = MakeWav(22050, 22050, 1);
  ASSERT_TRUE(DecodeWav(wav.data(), wav.size(), pcm));
  // The samples come back as interleaved stereo pairs at the mix rate: one second of 22050 Hz mono
  // becomes about 44100 frames, give or take 64.
  EXPECT_NEAR(double(pcm.size()) / 2, 44100, 64);
  const int handle = LoadSoundHandle(dir_.Write("slow.ogg", MakeOgg(22050, 22050)));
  // 22050 frames at 22050 Hz are 1000 ms whatever the mix rate.
  EXPECT_EQ(headless::SoundStateOf(handle).length_ms, 1000);
  auto stream = OpenOggStream(dir_.File("slow.ogg"));
  ASSERT_TRUE(stream);
  std::vector<float> out(size_t(50000) * 2);
  int total = 0;
  // Read returns the number of frames it wrote and 0 at the end; each call asks only for the room
  // that is left.
  for (int n; (n = stream->Read(out.data() + total * 2, 50000 - total)) > 0;) total += n;
  EXPECT_NEAR(total, 44100, 64);
}

// A header's rate and length decide the memory a WAV takes once decoded: a very low rate (each
// frame turning into hundreds at the mix rate) or a very long sound is refused, not allocated
// (the exact bound: sound_decode_test.cpp).
TEST_F(SoundHandles, AWavThatWouldDecodeTooLargeIsRefused) {
  std::vector<float> pcm;
  // Interleaved stereo floats at 44100 Hz take 352800 bytes per second. 20000 frames at 100 Hz are
  // 200 s, about 70 MB, and 601000 frames at 1000 Hz are 601 s; both exceed the 16 MB bound.
  for (const std::vector<uint8_t>& wav : {MakeWav(20000, 100, 1), MakeWav(601 * 1000, 1000, 1)}) {
    EXPECT_FALSE(DecodeWav(wav.data(), wav.size(), pcm));
    // Loading through a handle refuses the same file with -1, so no handle is left behind.
    EXPECT_EQ(LoadSoundHandle(dir_.Write("big.wav", wav)), -1);
  }
  // 40 s at the mix rate is about 14 MB, under the bound.
  const std::vector<uint8_t> long_effect = MakeWav(40 * 1000, 1000, 1);
  EXPECT_TRUE(DecodeWav(long_effect.data(), long_effect.size(), pcm));
}

// A chained file whose second link has one channel where the first had two: the mono link is read
// with its own channel count and heard on both sides.
TEST_F(SoundHandles, AChainedOggChangingItsChannelsStreamsSafely) {
  const std::string path = dir_.Write("chain.ogg", ChainOgg(MakeOgg(8000, 44100, 2), MakeOgg(8000, 44100, 1)));
  auto stream = OpenOggStream(path);
  ASSERT_TRUE(stream);
  ASSERT_TRUE(stream->Seek(0));  // as every play does first
  std::vector<float> out(size_t(20000) * 2);
  int total = 0;
  for (int n; (n = stream->Read(out.data() + total * 2, 20000 - total)) > 0;) total += n;
  // 8000 stereo frames and then 8000 mono frames make 16000 frames in all.
  EXPECT_EQ(total, 16000);
  // From frame 8000 on, the mono link is copied to both sides, so left and right are equal.
  for (int i = 8000; i < total; i += 101) EXPECT_EQ(out[2 * i], out[2 * i + 1]) << i;
}

}  // namespace

namespace {

// SDL's audio device (the dummy driver under the tests) pulls the mixer, and the music thread
// keeps the stream fed.
TEST(SoundDevice, AStreamedTrackPlaysOnTheDevice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  SelectKitBackend(KitBackend::Sdl);
  headless::Reset();
  ASSERT_EQ(StartupKit(), 0);
  TempDir dir;
  const int handle = LoadSoundHandle(dir.Write("01.ogg", MakeOgg(44100, 44100)), 3, -1);
  ASSERT_GT(handle, 0);
  SetSoundLoopStart(500, handle);
  PlaySoundHandle(handle, kPlayLoop, 1);
  SetSoundVolume(200, handle);
  int64_t position = 0;
  // Polls every 10 ms, for at most 300 tries (about 3 s), until the device has played 100 ms of
  // the track.
  for (int i = 0; i < 300 && position < 100; ++i) {
    SleepMs(10);
    position = headless::SoundStateOf(handle).position_ms;
  }
  EXPECT_GE(position, 100);
  EXPECT_EQ(IsSoundPlaying(handle), 1);
  StopSoundHandle(handle);
  EXPECT_EQ(IsSoundPlaying(handle), 0);
  ShutdownKit();
  // Restores the headless backend for the tests that follow.
  SelectKitBackend(KitBackend::Headless);
}

}  // namespace
