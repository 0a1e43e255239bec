// The sound decoders against files that claim more than they hold: WAV chunk sizes are checked
// against the file before anything is allocated, a decoded effect's memory is bounded, and an Ogg
// length that cannot be converted without overflow is refused.
#include <gtest/gtest.h>
#include <ogg/ogg.h>

#include <string>

#include "platform/sound_decode.h"
#include "platform/sound_synth.h"  // tests/platform
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

namespace {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A 16-bit mono WAV with an extra chunk of `extra` bytes (odd lengths padded) before its data.
std::vector<uint8_t> WavWithChunk(int frames, uint32_t extra) {
  const std::vector<uint8_t> plain = MakeWav(frames, 22050, 1);
  std::vector<uint8_t> b(plain.begin(), plain.begin() + 36);  // RIFF header and fmt chunk
  for (char c : std::string("LIST")) b.push_back(uint8_t(c));
  b.resize(b.size() + 4);
  Put32(b, b.size() - 4, extra);
  b.resize(b.size() + extra + (extra & 1), 'x');
  b.insert(b.end(), plain.begin() + 36, plain.end());
  Put32(b, 4, uint32_t(b.size() - 8));
  return b;
}

TEST(WavChunks, EveryChunkUpToTheDataMustLieInsideTheFile) {
  const std::vector<uint8_t> good = MakeWav(200, 22050, 1);  // 444 bytes
  ASSERT_EQ(good.size(), 444u);
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error;  // null: decodes
  };
  auto with = [&](std::vector<uint8_t> b, size_t at, uint32_t v) {
    Put32(b, at, v);
    return b;
  };
  const Case cases[] = {
      {"as made", good, nullptr},
      {"data claims 4 GiB", with(good, 40, 0xFFFFFFF0u), "claims more bytes"},
      {"data one byte over", with(good, 40, 401), "claims more bytes"},
      {"fmt claims 4 GiB", with(good, 16, 0xFFFFFFF0u), "claims more bytes"},
      {"odd chunk before the data", WavWithChunk(200, 3), nullptr},
      {"extra chunk past the end", with(WavWithChunk(200, 4), 40, 1000), "claims more bytes"},
      {"no data chunk", std::vector<uint8_t>(good.begin(), good.begin() + 36), "no sound data"},
  };
  for (const Case& c : cases) {
    std::vector<float> pcm;
    std::string error;
    const bool ok = DecodeWav(c.bytes.data(), c.bytes.size(), pcm, &error);
    EXPECT_EQ(ok, c.error == nullptr) << c.name << ": " << error;
    if (c.error) {
      EXPECT_NE(error.find(c.error), std::string::npos) << c.name << ": " << error;
    }
  }
}

// At 1 kHz each second of a 2 KB file becomes 353 KB at the mix rate: the bound is on the decoded
// bytes (16 MB, about 47.5 s), not on the file's length.
TEST(WavChunks, ADecodedEffectIsBoundedInBytes) {
  std::vector<float> pcm;
  const std::vector<uint8_t> fits = MakeWav(47000, 1000, 1);
  ASSERT_TRUE(DecodeWav(fits.data(), fits.size(), pcm));
  EXPECT_LE(int64_t(pcm.size() * sizeof(float)), kMaxDecodedWavBytes);
  EXPECT_GT(int64_t(pcm.size() * sizeof(float)), kMaxDecodedWavBytes - (int64_t{1} << 20));
  const std::vector<uint8_t> over = MakeWav(48000, 1000, 1);
  std::string error;
  EXPECT_FALSE(DecodeWav(over.data(), over.size(), pcm, &error));
  EXPECT_NE(error.find("16 MB"), std::string::npos) << error;
}

class OggLength : public HeadlessKitTest {
 protected:
  TempDir dir_;
};

// The last page's granule position sets the length; a damaged one must not overflow the
// conversion to mix frames (the test build's sanitizer stops the run on a signed overflow).
TEST_F(OggLength, ALengthNoStreamCanHaveIsRefused) {
  // Long enough for several pages: vorbisfile trusts the last granule only past the first page.
  const std::vector<uint8_t> ogg = MakeOgg(88200, 22050, 1);
  size_t last = 0;
  for (size_t at = 0; at + 4 <= ogg.size(); ++at)
    if (std::equal(ogg.begin() + at, ogg.begin() + at + 4, "OggS")) last = at;
  auto with_granule = [&](int64_t granule) {
    std::vector<uint8_t> b = ogg;
    uint8_t* header = &b[last];
    for (int i = 0; i < 8; ++i) header[6 + i] = uint8_t(uint64_t(granule) >> (8 * i));
    const size_t header_len = 27 + header[26];
    size_t body_len = 0;
    for (size_t i = 0; i < header[26]; ++i) body_len += header[27 + i];
    ogg_page page{header, long(header_len), header + header_len, long(body_len)};
    ogg_page_checksum_set(&page);
    return b;
  };
  struct Case {
    int64_t granule;
    bool ok;
  };
  const Case cases[] = {
      {100000, true},
      {int64_t{1} << 60, false},                  // times 44100 overflows
      {22050LL * 86400 + 22050, false},           // a day and a second
      {22050LL * 3600, true},                     // an hour: long, but a length a track can have
  };
  for (const Case& c : cases) {
    const std::string path = dir_.Write("track.ogg", with_granule(c.granule));
    std::string error;
    auto stream = OpenOggStream(path, &error);
    EXPECT_EQ(stream != nullptr, c.ok) << c.granule << ": " << error;
    if (stream) {
      EXPECT_EQ(stream->Frames(), c.granule * 2);
    } else {
      EXPECT_NE(error.find("length"), std::string::npos) << error;
    }
  }
}

}  // namespace
