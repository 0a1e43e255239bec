// Small archives written byte by byte here, not by the packing tool's writer, in layouts the writer
// never makes: the table block before the data, names equal but for case, UTF-16BE names, and
// entries sharing their stored bytes. Plus the reader's limits on names, depth and expanded sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive_find.h"
#include "archive/archive_lz.h"
#include "archive/archive_memory.h"
#include "archive_test_util.h"
#include "fake_plain_files.h"

using namespace archive_test;
namespace aw = archive_writer;

namespace {

const char* kKeyString = "BluntOtterQuays";
// The key that string derives (pinned in the format tests).
const uint8_t kKey[12] = {0xBD, 0xC6, 0xFF, 0x19, 0xE8, 0x46, 0x8B, 0x04, 0x95, 0xC6, 0x0E, 0x29};

// Appends value in little-endian order over the given number of bytes: Put(out, 0x5844, 2) appends
// 0x44 then 0x58.
void Put(std::vector<uint8_t>& out, uint64_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out.push_back(uint8_t(value >> (8 * k)));
}

// One entry as Fixture writes it. shares_with must name an earlier entry, whose offset is reused,
// and then this entry's own stored bytes are never written.
struct Entry {
  std::vector<uint8_t> name;    // in the archive's code page, no terminator
  std::vector<uint8_t> stored;  // the stored bytes (an LZ stream when packed)
  uint64_t data_size = 0;
  bool packed = false;
  int shares_with = -1;  // uses that entry's stored bytes instead of its own
};

// table_first places the table block straight after the header instead of after the data. unit is
// the step Fixture uses when folding case.
struct Layout {
  int version = 5;
  bool table_first = false;
  int unit = 1;  // bytes per character of the names (2 for UTF-16BE)
  uint64_t code_page = 932;
};

// A root directory holding the entries, encoded with kKey.
std::vector<uint8_t> Fixture(const Layout& l, const std::vector<Entry>& entries) {
  const int v = l.version;
  // Version 5 gives offsets of 4 bytes, a 28-byte header and 44-byte entries. Version 6 gives 8,
  // 48 and 64, and version 1 gives 4, 24 and 40.
  const int w = v >= 6 ? 8 : 4;
  const size_t header = v >= 6 ? 48 : v >= 4 ? 28 : 24;
  const size_t entry_size = v >= 6 ? 64 : v >= 2 ? 44 : 40;

  std::vector<uint8_t> data;
  std::vector<uint64_t> offsets;
  for (const Entry& e : entries) {
    if (e.shares_with >= 0) {
      offsets.push_back(offsets[size_t(e.shares_with)]);
      continue;
    }
    offsets.push_back(data.size());
    data.insert(data.end(), e.stored.begin(), e.stored.end());
  }
  std::vector<uint8_t> names;
  std::vector<uint64_t> name_offsets;
  for (const Entry& e : entries) {
    name_offsets.push_back(names.size());
    // Each name record is: a unit count and a byte sum as 2-byte fields, the upper-cased name
    // padded to units * 4 bytes, the name as given plus one zero character unit, then zero padding
    // to a multiple of 4.
    std::vector<uint8_t> upper = e.name;
    // ASCII a-z: the character's low byte, the last of a big-endian unit.
    for (size_t i = size_t(l.unit - 1); i < upper.size(); i += size_t(l.unit))
      if (upper[i] >= 'a' && upper[i] <= 'z') upper[i] = uint8_t(upper[i] - 32);
    // units counts 4-byte words and always leaves at least one zero byte. "Foo.txt" is 7 bytes,
    // giving (7 + 4) / 4 = 2 words; an 8-byte name gives 3.
    const size_t units = (upper.size() + 4) / 4;
    uint32_t parity = 0;
    // The sum is over the upper-cased bytes and only its low 16 bits are written. "FOO.TXT" sums
    // to 70+79+79+46+84+88+84 = 530.
    for (uint8_t b : upper) parity += b;
    Put(names, units, 2);
    Put(names, parity, 2);
    names.insert(names.end(), upper.begin(), upper.end());
    names.resize(names.size() + units * 4 - upper.size(), 0);
    names.insert(names.end(), e.name.begin(), e.name.end());
    names.resize(names.size() + size_t(l.unit), 0);
    while (names.size() % 4) names.push_back(0);
  }
  // The table block holds the names, then one file record per entry, then one directory record.
  // file_table and dir_table are offsets within the block.
  std::vector<uint8_t> table = names;
  const size_t file_table = table.size();
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& e = entries[i];
    Put(table, name_offsets[i], w);
    Put(table, 0x20, w);
    for (int t = 0; t < 3; ++t) Put(table, 0x01D0000000000000ull + t, 8);
    Put(table, offsets[i], w);
    Put(table, e.data_size, w);
    // From version 2 each record also carries the packed size, or all ones for an entry stored as
    // is. That field is why entries grow from 40 to 44 bytes at version 2.
    if (v >= 2) Put(table, e.packed ? e.stored.size() : ~uint64_t(0), w);
  }
  const size_t dir_table = table.size();
  // The directory record is four fields of width w, one of them the entry count. The check below
  // counts it along with the file records.
  Put(table, 0, w);
  Put(table, ~uint64_t(0), w);
  Put(table, entries.size(), w);
  Put(table, 0, w);
  EXPECT_EQ(table.size() - file_table, entries.size() * entry_size + size_t(4 * w));

  const uint64_t data_at = l.table_first ? header + table.size() : header;
  const uint64_t table_at = l.table_first ? header : header + data.size();
  std::vector<uint8_t> out;
  Put(out, 0x5844, 2);
  Put(out, uint64_t(v), 2);
  Put(out, table.size(), 4);
  Put(out, data_at, w);
  Put(out, table_at, w);
  Put(out, file_table, w);
  Put(out, dir_table, w);
  if (v >= 4) Put(out, l.code_page, w);
  out.resize(header + data.size() + table.size());
  std::memcpy(out.data() + table_at, table.data(), table.size());
  std::memcpy(out.data() + data_at, data.data(), data.size());

  // XORs each byte with the 12-byte key, starting at key index phase mod 12. So a block at phase
  // 12 encodes the same as one at phase 0.
  auto encode = [&](uint64_t at, uint64_t length, uint64_t phase) {
    for (uint64_t k = 0; k < length; ++k) out[at + k] ^= kKey[(phase + k) % 12];
  };
  encode(0, header, 0);
  // Before version 5, the table and data use their own file offsets as phase. From version 5 the
  // table uses phase 0 and each owned entry its data_size, and a sharing entry's bytes are encoded
  // only once, under the owner's size.
  encode(table_at, table.size(), v >= 5 ? 0 : table_at);
  if (v < 5) {
    encode(data_at, data.size(), data_at);
  } else {
    for (size_t i = 0; i < entries.size(); ++i)
      if (entries[i].shares_with < 0) encode(data_at + offsets[i], entries[i].stored.size(), entries[i].data_size);
  }
  return out;
}

Entry Stored(const std::string& name, const std::string& text) {
  Entry e;
  e.name.assign(name.begin(), name.end());
  e.stored.assign(text.begin(), text.end());
  e.data_size = text.size();
  return e;
}

std::vector<uint8_t> Utf16Be(const std::string& ascii) {
  std::vector<uint8_t> out;
  for (char c : ascii) {
    out.push_back(0);
    out.push_back(uint8_t(c));
  }
  return out;
}

// Puts the archive in a fake file at a fixed path, opens it with the key string, reads one entry
// and closes. status gets the open's result, or ReadEntry's when the open succeeds.
std::vector<uint8_t> ReadFrom(const std::vector<uint8_t>& archive, const char* path, int* status) {
  fake_files::Scope fake;
  fake.Put(L"/f/a.tnd", archive);
  ArchiveContext context;
  *status = OpenArchiveFile(&context, L"/f/a.tnd", kKeyString);
  if (*status != 0) return {};
  std::vector<uint8_t> out = ReadEntry(&context, path, 64, status);
  ArchiveClose(&context);
  return out;
}

}  // namespace

TEST(ArchiveFixture, FirstOfTwoNamesEqualButForCaseWins) {
  // Runs with the table both after and before the data. Either way, every spelling of the name
  // reads the first of the two entries.
  for (bool table_first : {true, false}) {
    SCOPED_TRACE(table_first);
    const auto archive = Fixture({5, table_first}, {Stored("Foo.txt", "first"), Stored("foo.txt", "second")});
    for (const char* path : {"foo.txt", "FOO.TXT", "Foo.txt"}) {
      int status = 0;
      EXPECT_EQ(ReadFrom(archive, path, &status), Bytes("first")) << path;
      EXPECT_EQ(status, 0);
    }
  }
}

TEST(ArchiveFixture, Version2EntriesCarryTheirPackedSize) {
  // "abc" then a match of 9 at distance 3; escape 0xFF. The stored entry after it follows the
  // packed-size field of the first.
  Entry lz;
  lz.name = {'z', '.', 'b', 'i', 'n'};
  // The first eight bytes are the expanded size 12 and the stream's own length 15, each a 4-byte
  // little-endian field, and the tokens follow.
  lz.stored = {12, 0, 0, 0, 15, 0, 0, 0, 0xFF, 'a', 'b', 'c', 0xFF, (9 - 4) << 3, 3 - 1};
  lz.data_size = 12;
  lz.packed = true;
  for (int version : {2, 3}) {
    // Version 2 keeps the table after the data and version 3 puts it first. Both write the
    // packed-size field, so the plain entry's record must be read past it. "Z.BIN" also checks
    // case folding.
    const auto archive = Fixture({version, version == 3}, {lz, Stored("plain.txt", "xyz")});
    int status = 0;
    EXPECT_EQ(ReadFrom(archive, "Z.BIN", &status), Bytes("abcabcabcabc")) << version;
    EXPECT_EQ(ReadFrom(archive, "plain.txt", &status), Bytes("xyz")) << version;
  }
}

TEST(ArchiveFixture, Utf16BigEndianNamesFoldTheirLowByte) {
  Entry e;
  e.name = Utf16Be("Abc.txt");
  e.stored = Bytes("wide");
  e.data_size = 4;
  for (int version : {4, 6}) {
    // Names are in 2-byte units under code page 1201, with case folded on the low byte of each
    // unit as Fixture does. The lookup path is UTF-16BE bytes with a two-byte terminator, passed
    // through a char pointer.
    const auto archive = Fixture({version, true, 2, 1201}, {e});
    for (const char* name : {"abc.txt", "ABC.TXT"}) {
      std::vector<uint8_t> path = Utf16Be(name);
      path.resize(path.size() + 2, 0);
      int status = 0;
      EXPECT_EQ(ReadFrom(archive, reinterpret_cast<const char*>(path.data()), &status), Bytes("wide"))
          << version << " " << name;
    }
  }
}

TEST(ArchiveFixture, EntriesSharingStoredBytesDecodeOnceInMemory) {
  // Two entries of one identical file point at the same stored bytes.
  Entry a = Stored("a.bin", "shared bytes of two entries"), b = Stored("b.bin", "shared bytes of two entries");
  b.shares_with = 0;
  for (int version : {5, 6}) {
    const std::vector<uint8_t> original = Fixture({version, version == 6}, {a, b, Stored("c.txt", "own")});
    struct Mode {
      int copy, keep_encoded;
    };
    // In each open mode every entry reads back, and the image passed in still equals the original
    // after close.
    for (const Mode m : {Mode{0, 0}, Mode{1, 0}, Mode{0, 1}}) {
      SCOPED_TRACE(std::to_string(version) + " copy " + std::to_string(m.copy) + " keep " + std::to_string(m.keep_encoded));
      std::vector<uint8_t> image = original;
      ArchiveContext context;
      ASSERT_EQ(OpenArchiveFromMemory(&context, image.data(), image.size(), m.copy, m.keep_encoded, kKeyString, nullptr), 0);
      int status = 0;
      for (const char* path : {"a.bin", "b.bin"})
        EXPECT_EQ(ReadEntry(&context, path, 5, &status), Bytes("shared bytes of two entries")) << path;
      EXPECT_EQ(ReadEntry(&context, "c.txt", 5, &status), Bytes("own"));
      uint64_t offset = 0, size = 0;
      ASSERT_EQ(GetEntryLocation(&context, 932, "b.bin", &offset, &size), 0);
      // When the encoded form is not kept, the bytes at b's reported location read as plain text
      // in the ready image. That is the one copy the two entries share.
      if (!m.keep_encoded) {
        const char* image_bytes = reinterpret_cast<const char*>(WaitArchiveReady(&context));
        EXPECT_EQ(std::string(image_bytes + offset, size), "shared bytes of two entries");
      }
      ArchiveClose(&context);
      EXPECT_EQ(image, original);
    }
    fake_files::Scope fake;
    fake.Put(L"/f/a.tnd", original);
    ArchiveContext context;
    ASSERT_EQ(OpenArchiveFileToMemory(&context, L"/f/a.tnd", kKeyString, 0), 0);
    int status = 0;
    EXPECT_EQ(ReadEntry(&context, "b.bin", 64, &status), Bytes("shared bytes of two entries"));
    ArchiveClose(&context);
  }
}

// ---- The reader's limits ---------------------------------------------------------------------

TEST(ArchiveLimits, NamesAndDepthsPastTheLimitsOnlyLoseTheirOwnEntries) {
  std::string deep;
  // 130 nested directories for deep, 100 for within, and an 1100-character file name. Only the
  // deep and long entries are lost, each lookup reporting -1.
  for (int i = 0; i < 130; ++i) deep += "d/";
  std::string within;
  for (int i = 0; i < 100; ++i) within += "w/";
  const std::string long_name(1100, 'x');
  std::vector<aw::FileSpec> files(4);
  files[0].path = "ok.txt";
  files[0].data = Bytes("ok");
  files[1].path = long_name + ".txt";
  files[1].data = Bytes("long");
  files[2].path = deep + "deep.txt";
  files[2].data = Bytes("deep");
  files[3].path = within + "within.txt";
  files[3].data = Bytes("within");
  for (int version : {1, 6}) {
    aw::Options o;
    o.version = version;
    o.key_string = kKeyString;
    const auto archive = aw::Write(files, o);
    int status = 0;
    EXPECT_EQ(ReadFrom(archive, "OK.TXT", &status), Bytes("ok")) << version;
    EXPECT_EQ(ReadFrom(archive, (within + "within.txt").c_str(), &status), Bytes("within")) << version;
    ReadFrom(archive, (deep + "deep.txt").c_str(), &status);
    EXPECT_EQ(status, -1) << version;
    ReadFrom(archive, (long_name + ".txt").c_str(), &status);
    EXPECT_EQ(status, -1) << version;

    // The listing of the root steps over the long name.
    fake_files::Scope fake;
    fake.Put(L"/f/a.tnd", archive);
    ArchiveContext context;
    ASSERT_EQ(OpenArchiveFile(&context, L"/f/a.tnd", kKeyString), 0);
    ArchiveListing listing;
    KitFindInfo info;
    std::vector<std::wstring> listed;
    for (int r = ArchiveFindFirstInArchive(&context, "*", &listing, &info); r == 0;
         r = ArchiveFindNextInArchive(&context, &listing, &info))
      listed.push_back(info.name);
    // The root lists ok.txt, the top directories d and w, and ".", with no entry for the long
    // name.
    EXPECT_EQ(listed, (std::vector<std::wstring>{L"ok.txt", L"d", L"w", L"."})) << version;
    ArchiveClose(&context);
  }
}

TEST(ArchiveLimits, ExpandedSizeMustBeOneThePackedBytesCanProduce) {
  // The most each packed size can give: a first literal, then 8195 per 4 code bytes.
  const std::pair<uint64_t, uint64_t> bounds[] = {{9, 0}, {10, 1}, {11, 2}, {12, 3}, {13, 36}, {14, 8196}, {17, 8231}};
  for (const auto& [packed, most] : bounds) EXPECT_EQ(MaxLzExpandedSize(packed), most) << packed;
  // That bound is reached: "a", then 8195 more at distance 1.
  const std::vector<uint8_t> longest = {0x04, 0x20, 0, 0, 14, 0, 0, 0, 0xFF, 'a', 0xFF, 252, 255, 0};
  std::vector<uint8_t> out(8196);
  ASSERT_EQ(ExpandLz(longest.data(), longest.size(), out.data(), out.size()), 8196);
  EXPECT_EQ(out, std::vector<uint8_t>(8196, 'a'));

  // A 13-byte stream ("a", then 35 more) claiming 8000 bytes, and an honest one claiming 36; and
  // a 14-byte stream within the bound that produces less than it claims.
  auto entry = [](std::vector<uint8_t> stream, uint64_t claim) {
    aw::FileSpec f;
    f.path = "x.bin";
    f.data.assign(size_t(claim), 'a');
    f.packing = aw::Packing::RawLz;
    f.raw_stream = std::move(stream);
    return f;
  };
  const std::vector<uint8_t> short_match = {0, 0, 0, 0, 13, 0, 0, 0, 0xFF, 'a', 0xFF, 31 << 3, 0};
  auto with_size = [](std::vector<uint8_t> s, uint32_t size) {
    for (int k = 0; k < 4; ++k) s[size_t(k)] = uint8_t(size >> (8 * k));
    return s;
  };
  struct Case {
    std::vector<uint8_t> stream;
    uint64_t claim;
    int expected;
  };
  // The 13-byte stream can give at most 36, so a claim of 36 reads back fully and a claim of 8000
  // fails. The 14-byte stream's bound is 8196, so its claim of 8000 passes that check and has to
  // fail on the read.
  const Case cases[] = {{with_size(short_match, 36), 36, 0},
                        {with_size(short_match, 8000), 8000, -1},
                        {with_size({0, 0, 0, 0, 14, 0, 0, 0, 0xFF, 'a', 0xFF, 31 << 3, 0, 'b'}, 8000), 8000, -1}};
  fake_files::Scope fake;
  fake_files::S().polls_per_read = 1;
  for (const Case& c : cases)
    for (int background : {0, 1}) {
      aw::Options o;
      o.key_string = kKeyString;
      fake.Put(L"/f/a.tnd", aw::Write({entry(c.stream, c.claim)}, o));
      ArchiveContext context;
      ASSERT_EQ(OpenArchiveFile(&context, L"/f/a.tnd", kKeyString), 0);
      ArchiveStream stream;
      const int opened = OpenArchiveEntryStream(&stream, &context, "x.bin", background);
      if (opened == 0) {
        uint8_t buffer[64];
        const int64_t got = ArchiveStreamRead(&stream, buffer, sizeof buffer);
        // A 64-byte read returns all 36 bytes for the honest stream and -1 for either false claim,
        // whenever the open succeeded.
        EXPECT_EQ(got, c.expected == 0 ? 36 : -1) << c.claim << " background " << background;
        ArchiveStreamClose(&stream);
      }
      // The claim beyond the bound is refused at the open, before anything is read or allocated.
      if (c.claim == 8000 && c.stream.size() == 13) {
        EXPECT_EQ(opened, -1) << "background " << background;
      }
      if (c.expected == 0) {
        EXPECT_EQ(opened, 0);
      }
      ArchiveClose(&context);
    }
}
