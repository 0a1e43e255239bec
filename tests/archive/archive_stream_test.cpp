// Streams and memory images: end of file, seeks, background reads, images given back intact.
#include <gtest/gtest.h>

#include "archive/archive_memory.h"
#include "archive/archive_names.h"
#include "archive_test_util.h"
#include "fake_plain_files.h"

using namespace archive_test;
namespace aw = archive_writer;

namespace {
const char* kKey = "BluntOtterQu";

// Builds one entry for the writer; the packing defaults to Stored, so callers that pass none get
// unpacked data.
aw::FileSpec Spec(const std::string& path, std::vector<uint8_t> data, aw::Packing packing = aw::Packing::Stored) {
  aw::FileSpec f;
  f.path = path;
  f.data = std::move(data);
  f.packing = packing;
  return f;
}

// Writes the two-entry archive most tests use: a.bin with 3000 sample bytes from seed 5 and
// sub/b.txt with the ten digits, both packed the same way and keyed with kKey, which every open
// below passes again.
std::vector<uint8_t> Archive(int version, aw::Packing packing = aw::Packing::Stored) {
  aw::Options o;
  o.version = version;
  o.key_string = kKey;
  return aw::Write({Spec("a.bin", SampleBytes(3000, 5), packing), Spec("sub/b.txt", Bytes("0123456789"), packing)}, o);
}
}  // namespace

// Traced on sub/b.txt, ten bytes: origin 0 counts from the start, 1 from the current position and
// 2 from the end, so after reading to 10 a seek of -3 from current gives 7, and -2 from the end
// gives 8 and reads "89".
TEST(ArchiveStream, EndOfFileAndSeeksBehaveLikeALooseFile) {
  fake_files::Scope fake;
  for (int version : {4, 5, 6}) {
    fake.Put(L"/f/a.tnd", Archive(version));
    ArchiveContext context;
    ASSERT_EQ(OpenArchiveFile(&context, L"/f/a.tnd", kKey), 0);
    ArchiveStream s;
    // The upper-case path still opens sub/b.txt, so entry lookup ignores case.
    ASSERT_EQ(OpenArchiveEntryStream(&s, &context, "SUB/B.TXT", 0), 0);
    uint8_t buffer[10];
    ASSERT_EQ(ArchiveStreamSeek(&s, 6, 0), 0);
    EXPECT_EQ(ArchiveStreamEof(&s), 0);
    // Only four bytes remain after position 6; the end-of-file check turns to -1 after this short
    // read, while after the seek alone it was 0.
    EXPECT_EQ(ArchiveStreamRead(&s, buffer, 10), 4);
    EXPECT_EQ(std::string(buffer, buffer + 4), "6789");
    EXPECT_EQ(ArchiveStreamEof(&s), -1);
    EXPECT_EQ(ArchiveStreamRead(&s, buffer, 10), 0);
    EXPECT_EQ(ArchiveStreamEof(&s), -1);
    ArchiveStreamSeek(&s, -3, 1);
    EXPECT_EQ(ArchiveStreamEof(&s), 0);
    EXPECT_EQ(ArchiveStreamTell(&s), 7);
    ArchiveStreamSeek(&s, -100, 1);  // a negative relative seek clamps to 0, not to the end
    EXPECT_EQ(ArchiveStreamTell(&s), 0);
    // Seeking past the end stops at the entry size, 10.
    ArchiveStreamSeek(&s, 100, 0);
    EXPECT_EQ(ArchiveStreamTell(&s), 10);
    ArchiveStreamSeek(&s, -2, 2);
    EXPECT_EQ(ArchiveStreamRead(&s, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, buffer + 2), "89");
    ArchiveStreamClose(&s);
    ArchiveClose(&context);
  }
}

// With polls_per_read at 3, each background read of the fake lands its bytes only on the third
// idle check, so the stream must be polled until it reports completion.
TEST(ArchiveStream, BackgroundReadsWaitForTheirBytes) {
  fake_files::Scope fake;
  fake_files::S().polls_per_read = 3;
  const auto expected = SampleBytes(3000, 5);
  for (aw::Packing packing : {aw::Packing::Lz, aw::Packing::Stored})
    for (int version : {4, 6}) {
      fake.Put(L"/f/a.tnd", Archive(version, packing));
      ArchiveContext context;
      ASSERT_EQ(OpenArchiveFile(&context, L"/f/a.tnd", kKey), 0);
      ArchiveStream s;
      ASSERT_EQ(OpenArchiveEntryStream(&s, &context, "a.bin", 1), 0);
      // For the Lz packing the open itself leaves a background read outstanding, so the first poll
      // reports 0.
      if (packing == aw::Packing::Lz) {
        EXPECT_EQ(ArchiveStreamPoll(&s), 0);  // still reading
      }
      std::vector<uint8_t> out(3000);
      // The read waits for the expansion; a direct read completes (and decodes) on the poll.
      ASSERT_EQ(ArchiveStreamRead(&s, out.data(), 1000), 1000);
      // Spins until the poll returns non-zero; only after that are the requested bytes in out.
      while (!ArchiveStreamPoll(&s)) {
      }
      ASSERT_EQ(ArchiveStreamRead(&s, out.data() + 1000, 2000), 2000);
      while (!ArchiveStreamPoll(&s)) {
      }
      EXPECT_EQ(out, expected);
      ArchiveStreamClose(&s);
      ArchiveClose(&context);
    }
}

// The tables are read while the file is whole; swapping in its first 100 bytes before the entry
// open leaves the Lz data short, and after ArchiveClose no fake handle may remain open in either
// mode.
TEST(ArchiveStream, CompressedFileCutShortFailsTheOpenInEitherMode) {
  // The archive file loses its tail after the tables were read: the packed bytes come up short.
  fake_files::Scope fake;
  fake_files::S().polls_per_read = 2;
  for (int background : {0, 1}) {
    const auto bytes = Archive(6, aw::Packing::Lz);
    fake.Put(L"/f/a.tnd", bytes);
    ArchiveContext context;
    ASSERT_EQ(OpenArchiveFile(&context, L"/f/a.tnd", kKey), 0);
    fake.Put(L"/f/a.tnd", std::vector<uint8_t>(bytes.begin(), bytes.begin() + 100));
    ArchiveStream s;
    EXPECT_EQ(OpenArchiveEntryStream(&s, &context, "a.bin", background), -1) << background;
    ArchiveClose(&context);
    EXPECT_EQ(fake.OpenCount(), 0);
  }
}

TEST(ArchiveMemory, CallerImagesComeBackAsTheyWere) {
  for (int version : {1, 4, 5, 6})
    for (int keep_encoded : {0, 1})
      for (int copy : {0, 1}) {
        SCOPED_TRACE(std::to_string(version) + " keep " + std::to_string(keep_encoded) + " copy " + std::to_string(copy));
        // Version 1 gets Stored entries and every later version Lz, so both packings pass through
        // memory images.
        const std::vector<uint8_t> original = Archive(version, version >= 2 ? aw::Packing::Lz : aw::Packing::Stored);
        std::vector<uint8_t> image = original;
        ArchiveContext context;
        // Each combination of copy and keep_encoded must leave the caller's buffer byte-equal to
        // original after ArchiveClose, checked at the end of the loop.
        ASSERT_EQ(OpenArchiveFromMemory(&context, image.data(), image.size(), copy, keep_encoded, kKey, nullptr), 0);
        int status = 0;
        // Chunks of 700 read a.bin as 700, 700, 700, 700 and 200 bytes; the chunks of 3 below read
        // b.txt as 3, 3, 3 and 1.
        EXPECT_EQ(ReadEntry(&context, "a.bin", 700, &status), SampleBytes(3000, 5));
        EXPECT_EQ(ReadEntry(&context, "sub/B.TXT", 3, &status), Bytes("0123456789"));
        uint64_t offset = 0, size = 0;
        // GetEntryLocation gives 0 only for the Stored entries of version 1; the Lz entries of
        // later versions and the directory sub give -1.
        EXPECT_EQ(GetEntryLocation(&context, 65001, "sub/b.txt", &offset, &size), version >= 2 ? -1 : 0);
        EXPECT_EQ(GetEntryLocation(&context, 65001, "sub", &offset, &size), -1);
        ArchiveClose(&context);
        EXPECT_EQ(image, original);
      }
}

// Each case rewrites one entry's fields through patch_entry while writing, so the archive differs
// from a good one in that field alone; every version must refuse it at open with -1 and leave the
// image bytes as they were.
TEST(ArchiveMemory, BadImagesFailAndComeBackIntact) {
  struct Case {
    const char* what;
    std::function<void(aw::Options&)> apply;
  };
  const Case cases[] = {
      {"directory cycle", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "sub") e.data_offset = 0; }; }},
      {"entry data beyond the image", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "a.bin") e.data_offset = 0xFFFFFF; }; }},
      {"entry size beyond the image", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "a.bin") e.data_size = 0xFFFFFF; }; }},
  };
  for (int version : {1, 5, 6})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(version));
      aw::Options o;
      o.version = version;
      o.key_string = kKey;
      c.apply(o);
      const auto original = aw::Write({Spec("a.bin", SampleBytes(3000, 5)), Spec("sub/b.txt", Bytes("0123456789"))}, o);
      std::vector<uint8_t> image = original;
      ArchiveContext context;
      EXPECT_EQ(OpenArchiveFromMemory(&context, image.data(), image.size(), 0, 0, kKey, nullptr), -1);
      EXPECT_EQ(image, original);
    }
}

// For both load modes WaitArchiveReady must return non-null before entries are read, and after
// ArchiveClose no fake handle may remain open.
TEST(ArchiveMemory, WholeFileReadIntoMemory) {
  fake_files::Scope fake;
  fake_files::S().polls_per_read = 2;
  for (int version : {4, 5, 6}) {
    fake.Put(L"/f/a.tnd", Archive(version, aw::Packing::Lz));
    for (int background : {0, 1}) {
      ArchiveContext context;
      ASSERT_EQ(OpenArchiveFileToMemory(&context, L"/f/a.tnd", kKey, background), 0);
      EXPECT_NE(WaitArchiveReady(&context), nullptr);
      int status = 0;
      EXPECT_EQ(ReadEntry(&context, "a.bin", 512, &status), SampleBytes(3000, 5));
      ArchiveClose(&context);
      EXPECT_EQ(fake.OpenCount(), 0);
    }
  }
}
