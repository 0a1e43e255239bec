// Writes the fuzzer's starting corpus: small archives of every version, stored and compressed, with
// names in several code pages (single-byte, Shift-JIS, UTF-8, UTF-16 and UTF-32 of both byte orders),
// with the table block after the data as the writer lays it out.
#include <cstdio>
#include <fstream>
#include <string>

#include "archive_writer/archive_writer.h"

namespace {

// ASCII text in the code page's characters: one byte each, or a 2- or 4-byte unit.
std::string InCodePage(const std::string& ascii, uint64_t code_page) {
  namespace aw = archive_writer;
  const size_t unit = aw::UnitSize(code_page);
  std::string out;
  for (char c : ascii)
    for (size_t k = 0; k < unit; ++k) {
      const size_t low = aw::BigEndian(code_page) ? unit - 1 : 0;
      out.push_back(k == low ? c : '\0');
    }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  namespace aw = archive_writer;
  struct Names {
    uint64_t code_page;
    std::string odd;  // a name with bytes beyond ASCII, in that code page
  };
  const Names pages[] = {{932, "\x83\x65\x83\x4C.txt"}, {65001, "caf\xC3\xA9.txt"}, {1252, "caf\xE9.txt"},
                         {1200, ""}, {1201, ""}, {32766, ""}, {32767, ""}};
  int n = 0;
  for (const Names& page : pages)
    for (int version = 0; version <= 6; ++version)
      for (aw::Packing packing : {aw::Packing::Stored, aw::Packing::Lz}) {
        // Code pages other than 932 only count from version 4; keep the corpus small.
        if (page.code_page != 932 && version < 4) continue;
        aw::Options o;
        o.version = version;
        o.key_string = "BluntOtterQu";
        o.code_page = page.code_page;
        o.extra_directories = {InCodePage("empty", page.code_page)};
        std::vector<aw::FileSpec> files(4);
        files[0].path = InCodePage("a.txt", page.code_page);
        files[0].data.assign(40, 'a');
        files[1].path = InCodePage("img/b.bin", page.code_page);
        for (int i = 0; i < 300; ++i) files[1].data.push_back(uint8_t(i * i % 7));
        files[2].path = InCodePage("img/deep/c.txt", page.code_page);
        files[2].data = {'c', 'c', 'c', 'c', 'c', 'x'};
        files[3].path = page.odd.empty() ? InCodePage("Z.TXT", page.code_page) : page.odd;
        files[3].data = {'z'};
        for (auto& f : files) f.packing = packing;
        const auto bytes = aw::Write(files, o);
        std::ofstream out(std::string(argv[1]) + "/seed_" + std::to_string(n++), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
      }
  std::printf("%d seeds\n", n);
  return 0;
}
