// The archive format: the pinned key, LZ streams, round trips over versions, packings and keys,
// and corrupt archives (every one must fail cleanly or read short, never crash).
#include <gtest/gtest.h>

#include <cstring>

#include "archive/archive_format.h"
#include "archive/archive_lz.h"
#include "archive/archive_names.h"
#include "archive/archive_settings.h"
#include "archive_test_util.h"
#include "fake_plain_files.h"
#include "platform/char_codes.h"

using namespace archive_test;
namespace aw = archive_writer;

namespace {

// Each test writes its archive bytes under this one fake path, so a later Put replaces the earlier
// archive.
const wchar_t* kFakePath = L"/fake/data.tnd";
// The writer encodes with this key string, and the reader is given the same string by default.
// Only WrongKeySharingThePrefixFailsCleanly passes a different one.
const std::string kKey = "BluntOtterQuays";

// The data vector is moved into the spec. Tests that need the bytes afterwards keep their own copy
// of the returned specs.
aw::FileSpec Spec(const std::string& path, std::vector<uint8_t> data, aw::Packing packing) {
  aw::FileSpec f;
  f.path = path;
  f.data = std::move(data);
  f.packing = packing;
  return f;
}

// The four entries cover a short text, a 5000-byte file two directories deep, an empty file and a
// 777-byte file. Together they create the directories "img", "img/stage", "text" and
// "text/Level_select", which the corruption tests patch by name. Index 1, the 5000-byte file, is
// resized or looked up by position elsewhere, so the order matters.
std::vector<aw::FileSpec> SampleFiles(aw::Packing packing) {
  return {Spec("readme.txt", Bytes("hello archive"), packing), Spec("img/stage/tile.bin", SampleBytes(5000, 1), packing),
          Spec("img/empty.bin", {}, packing), Spec("text/Level_select/level_sel.txt", SampleBytes(777, 2), packing)};
}

// Put runs before every open, so one Scope serves any number of archives in turn. The result is
// OpenArchiveFile's status, and callers treat 0 as success.
int OpenFake(fake_files::Scope& fake, const std::vector<uint8_t>& bytes, ArchiveContext* context,
             const char* key = kKey.c_str()) {
  fake.Put(kFakePath, bytes);
  return OpenArchiveFile(context, kFakePath, key);
}

}  // namespace

TEST(ArchiveKey, DefaultKeyStringDerivesThePinnedKey) {
  // Every shipped archive depends on these twelve bytes; a change here breaks them all.
  uint8_t key[12];
  // The wide key string is first encoded as Shift JIS, so the derived key depends on those encoded
  // bytes.
  const std::string cp932 = WideToCode(kDefaultArchiveKeyString, kCodeShiftJis);
  DeriveArchiveKey(cp932.c_str(), key);
  const uint8_t expected[12] = {0xBD, 0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04, 0x95, 0xC6, 0x0E, 0x29};
  EXPECT_EQ(0, std::memcmp(key, expected, 12));
  // An empty key string is no key string; keys of strings sharing a prefix share that prefix.
  uint8_t none[12], empty[12], other[12];
  // A null pointer and an empty string must give identical keys.
  DeriveArchiveKey(nullptr, none);
  DeriveArchiveKey("", empty);
  DeriveArchiveKey("BluntOtterXXXX", other);
  EXPECT_EQ(0, std::memcmp(none, empty, 12));
  // The default string and "BluntOtterXXXX" share the ten leading bytes "BluntOtter", so the first
  // ten key bytes must agree. The eleventh character differs, so at least one of the last two
  // bytes must differ.
  EXPECT_EQ(0, std::memcmp(key, other, 10));
  EXPECT_NE(0, std::memcmp(key, other, 12));
}

// Byte i of a buffer starting at stream position 7 uses key[(7 + i) % 12]. For 100 bytes that is
// positions 7..106: a 5-byte partial block (7..11), seven whole blocks (12..95) and an 11-byte
// tail (96..106).
TEST(ArchiveKey, XorFollowsThePositionInWholeBlocksAndTails) {
  uint8_t key[12];
  DeriveArchiveKey("k", key);
  std::vector<uint8_t> data = SampleBytes(100, 3), expected = data;
  for (size_t i = 0; i < data.size(); ++i) expected[i] ^= key[(7 + i) % 12];
  XorWithArchiveKey(data.data(), data.size(), 7, key);
  EXPECT_EQ(data, expected);
}

// ---- LZ -------------------------------------------------------------------------------------

namespace {
// The header is 9 bytes. Bytes 0-3 hold the expanded size and bytes 4-7 the packed size, both low
// byte first, and byte 8 holds the escape. The packed size counts the header itself, so Stream(3,
// E, {'a', E, E, 'b'}) records 4 + 9 = 13.
std::vector<uint8_t> Stream(uint32_t expanded, uint8_t escape, std::vector<uint8_t> codes) {
  std::vector<uint8_t> s(9);
  const uint32_t packed = uint32_t(codes.size() + 9);
  for (int i = 0; i < 4; ++i) {
    s[size_t(i)] = uint8_t(expanded >> (8 * i));
    s[size_t(4 + i)] = uint8_t(packed >> (8 * i));
  }
  s[8] = escape;
  s.insert(s.end(), codes.begin(), codes.end());
  return s;
}
// The output is prefilled with 0xEE, so any byte the decoder fails to write shows up as a
// mismatch. ExpandLz's return value, a byte count or -1, goes to *result.
std::vector<uint8_t> Expand(const std::vector<uint8_t>& stream, size_t size, int64_t* result) {
  std::vector<uint8_t> out(size, 0xEE);
  *result = ExpandLz(stream.data(), stream.size(), out.data(), out.size());
  return out;
}
}  // namespace

TEST(ArchiveLz, CraftedStreamsDecode) {
  const uint8_t E = 0x10;
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    std::vector<uint8_t> expected;
  };
  // After the one literal 'a', a single copy of 8195 bytes fills the run: 8196 bytes in all.
  std::vector<uint8_t> long_run(8195 + 1, 'a');
  // Four marker bytes, then filler, then the markers repeated at 70000. The only way to produce
  // the tail is a copy 70000 bytes back.
  std::vector<uint8_t> far(70000 + 4);
  for (size_t i = 0; i < 4; ++i) far[i] = uint8_t('w' + i);
  for (size_t i = 4; i < 70000; ++i) far[i] = uint8_t(i * 7);
  for (size_t i = 0; i < 4; ++i) far[70000 + i] = far[i];
  std::vector<uint8_t> far_codes;
  // A literal equal to the escape must be doubled, as the first crafted case shows.
  for (size_t i = 0; i < 70000; ++i) {
    far_codes.push_back(far[i]);
    if (far[i] == E) far_codes.push_back(E);
  }
  // length 4 (l = 0), distance 70000 (d = 69999 needs three bytes: c & 3 = 2)
  const uint32_t d = 69999;
  // The three distance bytes follow low byte first. Code 2 is below E, so it is written unchanged.
  far_codes.insert(far_codes.end(), {E, 2, uint8_t(d), uint8_t(d >> 8), uint8_t(d >> 16)});
  const Case cases[] = {
      {"escape twice is one escape", Stream(3, E, {'a', E, E, 'b'}), {'a', E, 'b'}},
      // Code 0x18 = length 3+4 at distance 1; 0x18 > E so it is written as 0x19.
      {"code above the escape, distance 1 overlapping", Stream(8, E, {'x', E, 0x19, 0}),
       {'x', 'x', 'x', 'x', 'x', 'x', 'x', 'x'}},
      {"code below the escape", Stream(6, 0xF0, {'a', 'b', 0xF0, 0x00, 1}), {'a', 'b', 'a', 'b', 'a', 'b'}},
      // Longest length: l = 8191: c = (31 << 3) | 4 = 0xFC, written 0xFD; extra byte 255.
      {"longest length with the extra byte", Stream(8196, E, {'a', E, 0xFD, 0xFF, 0}), long_run},
      {"three-byte distance", Stream(uint32_t(far.size()), E, far_codes), far},
  };
  // Each case must reproduce the bytes exactly and return the expanded size as the count.
  for (const Case& c : cases) {
    int64_t result = 0;
    EXPECT_EQ(Expand(c.stream, c.expected.size(), &result), c.expected) << c.what;
    EXPECT_EQ(result, int64_t(c.expected.size())) << c.what;
  }
}

TEST(ArchiveLz, CorruptStreamsAreRejected) {
  const uint8_t E = 0x10;
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    size_t size;
  };
  std::vector<uint8_t> wrong_packed = Stream(2, E, {'a', 'b'});
  // Byte 4 is the low byte of the packed-size field. The stream is really 11 bytes long, but the
  // header now claims 50.
  wrong_packed[4] = 50;
  // Worked numbers for the cases below. Code 0x00 copies 4 bytes from distance 5 + 1 = 6, yet only
  // 1 byte exists. Code 0x19 (0x18) asks for 7 bytes after 1 literal, which is 8 > 5. Code 0x04
  // has bit 2 set and needs an extra length byte that is absent. Code 0x01 needs two distance
  // bytes but has one. Code 0x03 gives the unused size c & 3 = 3. The "shorter" stream is 5 bytes,
  // less than the 9-byte header.
  const Case cases[] = {
      {"distance before the start", Stream(5, E, {'a', E, 0x00, 5}), 5},
      {"length past the end", Stream(5, E, {'a', E, 0x19, 0}), 5},
      {"escape at the end", Stream(2, E, {'a', E}), 2},
      {"length byte missing", Stream(40, E, {'a', E, 0x04}), 40},
      {"distance bytes missing", Stream(6, E, {'a', 'b', E, 0x01, 0}), 6},
      {"distance size 3", Stream(6, E, {'a', 'b', E, 0x03, 0, 0, 0, 0}), 6},
      {"codes end before the output is full", Stream(5, E, {'a', 'b'}), 5},
      {"expanded size disagrees with the entry", Stream(2, E, {'a', 'b'}), 3},
      {"packed size disagrees with the stream", wrong_packed, 2},
      {"shorter than its header", {1, 0, 0, 0, 9}, 1},
  };
  // Every corrupt stream must return -1. The output contents are not checked.
  for (const Case& c : cases) {
    int64_t result = 0;
    Expand(c.stream, c.size, &result);
    EXPECT_EQ(result, -1) << c.what;
  }
}

TEST(ArchiveLz, WriterStreamsRoundTrip) {
  // The inputs are empty, one byte, 64 KiB of sample data, and 100000 equal bytes. A block of all
  // 256 byte values, four times over, is added next.
  std::vector<std::vector<uint8_t>> inputs = {{}, {42}, SampleBytes(65536, 9), std::vector<uint8_t>(100000, 7)};
  std::vector<uint8_t> all_bytes(1024);
  for (size_t i = 0; i < all_bytes.size(); ++i) all_bytes[i] = uint8_t(i);  // every byte, so E also occurs
  inputs.push_back(all_bytes);
  for (const auto& input : inputs) {
    const std::vector<uint8_t> stream = aw::CompressLz(input);
    std::vector<uint8_t> out(input.size());
    EXPECT_EQ(ExpandLz(stream.data(), stream.size(), out.data(), out.size()), int64_t(input.size()));
    EXPECT_EQ(out, input);
  }
  // The longest single copy is 8195 bytes, so 100000 equal bytes need at least 13 copy codes. The
  // 200-byte bound passes only if the writer emits long back-references rather than literals.
  EXPECT_LT(aw::CompressLz(std::vector<uint8_t>(100000, 7)).size(), 200u);
}

// ---- Round trips ----------------------------------------------------------------------------

TEST(ArchiveRoundTrip, VersionsPackingsAndKeys) {
  fake_files::Scope fake;
  // 7 versions × 2 packings × 3 key modes gives 42 archives, each written and opened in turn
  // through the same fake path.
  for (int version = 0; version <= 6; ++version)
    for (aw::Packing packing : {aw::Packing::Stored, aw::Packing::Lz})
      for (aw::KeyMode mode : {aw::KeyMode::KeyString, aw::KeyMode::NoKey, aw::KeyMode::Fallback}) {
        SCOPED_TRACE("version " + std::to_string(version) + " packing " + std::to_string(int(packing)) +
                     " key " + std::to_string(int(mode)));
        aw::Options o;
        o.version = version;
        o.key_mode = mode;
        o.key_string = kKey;
        const auto files = SampleFiles(packing);
        ArchiveContext context;
        // The reader is given the key string unless the archive has none.
        ASSERT_EQ(OpenFake(fake, aw::Write(files, o), &context, mode == aw::KeyMode::NoKey ? nullptr : kKey.c_str()), 0);
        for (const auto& f : files) {
          int status = 0;
          // Every entry, the empty one included, must read back byte for byte with status 0.
          EXPECT_EQ(ReadEntry(&context, f.path.c_str(), 1 << 16, &status), f.data) << f.path;
          EXPECT_EQ(status, 0);
          if (packing == aw::Packing::Stored) {  // the key phase follows the position in the file
            // Stored entries are also read with other third arguments: 1, and (size + 1) / 2 + 1,
            // which is 8 for the 13-byte readme. Each read size must give the same bytes.
            EXPECT_EQ(ReadEntry(&context, f.path.c_str(), 1, &status), f.data) << f.path;
            EXPECT_EQ(ReadEntry(&context, f.path.c_str(), (f.data.size() + 1) / 2 + 1, &status), f.data);
          }
        }
        ArchiveClose(&context);
        // Closing must release every fake file the open acquired.
        EXPECT_EQ(fake.OpenCount(), 0);
      }
}

TEST(ArchiveRoundTrip, CheckedInVersion5Fixture) {
  // Version 5, key "BluntOtterQuays", one stored file "a.txt" holding "Hi!".
  const std::vector<uint8_t> fixture = {
      0xF9, 0x9E, 0xFA, 0x19, 0xB8, 0x46, 0x8B, 0x04, 0x89, 0xC6, 0x0E, 0x29, 0xA2, 0xC6, 0xFF, 0x19,
      0xFC, 0x46, 0x8B, 0x04, 0xD5, 0xC6, 0x0E, 0x29, 0x19, 0xC5, 0xFF, 0x19, 0x51, 0x81, 0x67, 0xBF,
      0xC6, 0x90, 0x18, 0xA9, 0x68, 0xDF, 0x5C, 0xC1, 0xC6, 0x0E, 0x29, 0xDC, 0xE8, 0x8B, 0x61, 0x9C,
      0x46, 0x8B, 0x04, 0x95, 0xC6, 0x0E, 0x29, 0x9D, 0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04, 0x95,
      0xC6, 0x0E, 0x29, 0xBD, 0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04, 0x95, 0xC6, 0x0E, 0x29, 0xBD,
      0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04, 0x96, 0xC6, 0x0E, 0x29, 0x42, 0x39, 0x00, 0xE6, 0xE8,
      0x46, 0x8B, 0x04, 0x6A, 0x39, 0xF1, 0xD6, 0xBC, 0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04};
  fake_files::Scope fake;
  ArchiveContext context;
  // The fixture was written with kKey, the default key argument of OpenFake.
  ASSERT_EQ(OpenFake(fake, fixture, &context), 0);
  int status = 0;
  // The name is given upper-cased, so the lookup must fold the ASCII letters of the stored
  // "a.txt".
  EXPECT_EQ(ReadEntry(&context, "A.TXT", 16, &status), Bytes("Hi!"));
  ArchiveClose(&context);
}

TEST(ArchiveRoundTrip, CodePageSettlesTo932WhenUnknown) {
  fake_files::Scope fake;
  // Each pair is an archive version and the code page the writer records.
  const std::pair<int, uint64_t> cases[] = {{4, 437}, {6, (uint64_t(1) << 32) | 65001}, {4, 65001}, {6, 1252}};
  for (const auto& [version, code] : cases) {
    aw::Options o;
    o.version = version;
    o.key_string = kKey;
    o.code_page = code;
    ArchiveContext context;
    ASSERT_EQ(OpenFake(fake, aw::Write(SampleFiles(aw::Packing::Stored), o), &context), 0);
    // A code page accepted by IsKnownCodePage is kept. Any other value must leave the context at
    // 932.
    EXPECT_EQ(context.code_page, archive_format::IsKnownCodePage(code) ? int(code) : 932) << code;
    ArchiveClose(&context);
  }
}

TEST(ArchiveRoundTrip, NamesAreMatchedByTheirStoredBytes) {
  // Only ASCII a-z are folded; any other bytes of a name, even ones that are not valid in the code
  // page (a Latin-1 "é" in a UTF-8 archive), must be matched as they are stored.
  fake_files::Scope fake;
  aw::Options o;
  o.key_string = kKey;
  o.code_page = kCodeUtf8;
  ArchiveContext context;
  ASSERT_EQ(OpenFake(fake, aw::Write({Spec("caf\xE9.txt", Bytes("latin-1 name"), aw::Packing::Stored)}, o), &context), 0);
  int status = 0;
  // Only the ASCII letters are upper-cased in the query. The 0xE9 byte is passed unchanged and
  // must still match.
  EXPECT_EQ(ReadEntry(&context, "CAF\xE9.TXT", 16, &status), Bytes("latin-1 name"));
  EXPECT_EQ(status, 0);
  ArchiveClose(&context);
}

// ---- Corrupt archives -------------------------------------------------------------------------

namespace {

// Opens the archive and reads every sample entry; nothing may crash or read more than the entry
// holds. Returns whether the open succeeded.
bool SurvivesReading(fake_files::Scope& fake, const std::vector<uint8_t>& bytes, const char* key = kKey.c_str()) {
  ArchiveContext context;
  // A failed open must leave no fake file open behind it.
  if (OpenFake(fake, bytes, &context, key) != 0) {
    EXPECT_EQ(fake.OpenCount(), 0);
    return false;
  }
  for (const auto& f : SampleFiles(aw::Packing::Stored)) {
    int status = 0;
    // Whether the entry is found or the status is an error does not matter here. Only the amount
    // returned is bounded.
    const auto got = ReadEntry(&context, f.path.c_str(), 1000, &status);
    // Never more than the archive holds, or than the largest sample file expands to.
    EXPECT_LE(got.size(), std::max<size_t>(bytes.size(), 5000));
  }
  ArchiveClose(&context);
  // Every successful open must also release its fake file after ArchiveClose.
  EXPECT_EQ(fake.OpenCount(), 0);
  return true;
}

}  // namespace

TEST(ArchiveCorrupt, FieldMutationsFailCleanly) {
  fake_files::Scope fake;
  struct Mutation {
    const char* what;
    std::function<void(aw::Options&)> apply;
  };
  // 0xFFFFFFF0 is 16 below 2^32, so adding any offset of 16 or more to it exceeds 32 bits.
  const uint64_t huge = 0xFFFFFFF0u;
  // patch_header edits the header. patch_dir receives the root directory under the empty name.
  // patch_entry is keyed by full path, so directory entries such as "img" and "img/stage" have
  // their data_offset patched there. The last two mutations skip encoding the table or the data.
  const Mutation mutations[] = {
      {"version 7", [](aw::Options& o) { o.patch_header = [](aw::HeaderFields& h) { h.version = 7; }; }},
      {"table size huge", [&](aw::Options& o) { o.patch_header = [&](aw::HeaderFields& h) { h.table_size = huge; }; }},
      {"table beyond the file", [](aw::Options& o) { o.patch_header = [](aw::HeaderFields& h) { h.name_table_offset += 64; }; }},
      {"file table beyond the block", [&](aw::Options& o) { o.patch_header = [&](aw::HeaderFields& h) { h.file_table_offset = huge; }; }},
      {"dir table beyond the block", [](aw::Options& o) { o.patch_header = [](aw::HeaderFields& h) { h.dir_table_offset = h.table_size - 4; }; }},
      {"data offset beyond the file", [&](aw::Options& o) { o.patch_header = [&](aw::HeaderFields& h) { h.data_offset = huge; }; }},
      {"root count huge", [&](aw::Options& o) { o.patch_dir = [&](const std::string& d, aw::DirFields& f) { if (d.empty()) f.file_count = huge; }; }},
      {"root first entry beyond", [&](aw::Options& o) { o.patch_dir = [&](const std::string& d, aw::DirFields& f) { if (d.empty()) f.first_file_offset = huge; }; }},
      {"parent outside", [&](aw::Options& o) { o.patch_dir = [&](const std::string& d, aw::DirFields& f) { if (!d.empty()) f.parent_offset = huge; }; }},
      {"directory cycle", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "img/stage") e.data_offset = 0; }; }},
      {"subdirectory outside", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "img") e.data_offset = huge; }; }},
      {"name offset outside", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") e.name_offset = huge; }; }},
      {"name offset at the block's end", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") e.name_offset = 2; }; }},
      {"file data beyond the file", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") e.data_offset = huge; }; }},
      {"file size beyond the file", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "img/stage/tile.bin") e.data_size = huge; }; }},
      {"packed size huge", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") e.packed_size = huge - 5; }; }},
      {"packed size tiny", [](aw::Options& o) { o.patch_entry = [](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") e.packed_size = 3; }; }},
      {"packed file claims a huge expansion", [&](aw::Options& o) { o.patch_entry = [&](const std::string& p, aw::EntryFields& e) { if (p == "readme.txt") { e.packed_size = 20; e.data_size = huge; } }; }},
      {"table left unencoded", [](aw::Options& o) { o.encode_table = false; }},
      {"data left unencoded", [](aw::Options& o) { o.encode_data = false; }},
  };
  // 4 versions × 20 mutations gives 80 archives. The open may fail or succeed; either way
  // SurvivesReading checks that nothing reads past the bounds.
  for (int version : {1, 4, 5, 6})
    for (const Mutation& m : mutations) {
      SCOPED_TRACE(std::string(m.what) + " in version " + std::to_string(version));
      aw::Options o;
      o.version = version;
      o.key_string = kKey;
      m.apply(o);
      // Versions below 2 are written with Stored packing, all others with Lz.
      SurvivesReading(fake, aw::Write(SampleFiles(version >= 2 ? aw::Packing::Lz : aw::Packing::Stored), o));
    }
}

TEST(ArchiveCorrupt, TruncationsAndFlipsFailCleanly) {
  fake_files::Scope fake;
  for (int version : {1, 5, 6})
    for (aw::Packing packing : {aw::Packing::Stored, aw::Packing::Lz}) {
      aw::Options o;
      o.version = version;
      o.key_string = kKey;
      // The big file cut to 500 bytes: the header, every table and the packed stream still get a
      // flip every 7 bytes, in a tenth of the reads.
      std::vector<aw::FileSpec> files = SampleFiles(packing);
      // The big sample is cut to 500 bytes, which keeps the number of flip positions, and so
      // reads, small.
      files[1].data.resize(500);
      const std::vector<uint8_t> good = aw::Write(files, o);
      // The fixed cuts fall inside the header and early tables. The cuts relative to the end fall
      // inside the data.
      for (size_t cut : {size_t(0), size_t(3), size_t(10), size_t(30), size_t(47), size_t(100), good.size() / 2,
                         good.size() - 200, good.size() - 40, good.size() - 1}) {
        SCOPED_TRACE("cut at " + std::to_string(cut));
        // Each prefix of the good archive is a separate archive at the fake path.
        SurvivesReading(fake, std::vector<uint8_t>(good.begin(), good.begin() + int64_t(cut)));
      }
      for (size_t at = 0; at < good.size(); at += 7) {
        std::vector<uint8_t> flipped = good;
        // XOR with 0x5A changes four bits of one byte. Each flip is tested on its own copy.
        flipped[at] ^= 0x5A;
        SurvivesReading(fake, flipped);
      }
    }
}

TEST(ArchiveCorrupt, TruncatedStoredDataReadsTheShortCount) {
  fake_files::Scope fake;
  aw::Options o;
  o.version = 4;
  o.key_string = kKey;
  const auto files = SampleFiles(aw::Packing::Stored);
  std::vector<uint8_t> bytes = aw::Write(files, o);
  ArchiveContext context;
  ASSERT_EQ(OpenFake(fake, bytes, &context), 0);
  // Pretend the archive ends 100 bytes into the 5000-byte file.
  ArchiveFileEntry entry;
  ASSERT_TRUE(FindArchiveEntry(&context, "img/stage/tile.bin", &entry));
  // The entry's data_offset is relative to the header's data_offset. This size leaves exactly the
  // first 100 bytes of tile.bin inside the archive.
  context.archive_size = context.header.data_offset + entry.data_offset + 100;
  int status = 0;
  const auto got = ReadEntry(&context, "img/stage/tile.bin", 64, &status);
  // The read must return exactly those 100 bytes rather than failing or padding.
  EXPECT_EQ(got, std::vector<uint8_t>(files[1].data.begin(), files[1].data.begin() + 100));
  ArchiveClose(&context);
}

TEST(ArchiveCorrupt, WrongKeySharingThePrefixFailsCleanly) {
  fake_files::Scope fake;
  for (int version : {4, 5, 6}) {
    aw::Options o;
    o.version = version;
    o.key_string = kKey;
    // "BluntOtXXXXXXXX" shares only its first seven characters with kKey. The open must fail for
    // each of versions 4, 5 and 6.
    EXPECT_FALSE(SurvivesReading(fake, aw::Write(SampleFiles(aw::Packing::Lz), o), "BluntOtXXXXXXXX")) << version;
  }
}
