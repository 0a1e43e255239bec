// Music streamed out of a data archive: the Ogg stream reads, seeks back at every loop, and
// reopens for each play through the archive-first file functions, stored or compressed.
#include <gtest/gtest.h>
#include <unistd.h>

#include "../../tools/archive_writer/archive_writer.h"
#include "archive/archive_lookup.h"
#include "archive/archive_settings.h"
#include "platform/char_codes.h"
#include "platform/files.h"
#include "platform/headless/headless_sound.h"
#include "platform/mixer.h"
#include "platform/sound.h"
#include "platform/sound_decode.h"
#include "platform/sound_synth.h"  // tests/platform
#include "support/game_dir_test.h"
#include "support/temp_dir.h"

namespace aw = archive_writer;

namespace {

class SoundArchive : public GameDirTest, public ::testing::WithParamInterface<aw::Packing> {};

TEST_P(SoundArchive, ALoopingTrackStreamsOutOfTheArchive) {
  const std::vector<uint8_t> ogg = MakeOgg(30000, 44100);
  aw::FileSpec spec;
  spec.path = "b_m/01.ogg";
  spec.data = ogg;
  spec.packing = GetParam();
  aw::Options options;
  options.key_string = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
  dir_.Write("dat.tnd", aw::Write({spec}, options));
  const std::string path = "dat/b_m/01.ogg";  // no loose copy exists

  const int handle = LoadSoundHandle(path, 3, -1);
  ASSERT_GT(handle, 0);
  EXPECT_TRUE(headless::SoundStateOf(handle).streamed);

  // The same bytes read loose are the reference for what the archive stream plays.
  const std::string loose = dir_.Write("loose.ogg", ogg);
  Mixer archived, plain;
  auto a = archived.AddStream([path] { return OpenOggStream(path); }, 30000, 3);
  auto b = plain.AddStream([loose] { return OpenOggStream(loose); }, 30000, 3);
  archived.SetLoopStartMs(*a, 100);
  plain.SetLoopStartMs(*b, 100);
  archived.Play(*a, true, true);
  plain.Play(*b, true, true);
  std::vector<float> x(size_t(70000) * 2), y(x.size());
  archived.Mix(x.data(), 70000);  // twice round the loop
  plain.Mix(y.data(), 70000);
  EXPECT_EQ(x, y);
  EXPECT_TRUE(archived.IsPlaying(*a));
}

INSTANTIATE_TEST_SUITE_P(Packings, SoundArchive, ::testing::Values(aw::Packing::Stored, aw::Packing::Lz));

}  // namespace
