// Writes the fuzzer's starting corpus: small archives of every version, stored and compressed.
#include <cstdio>
#include <fstream>
#include <string>

#include "archive_writer/archive_writer.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  namespace aw = archive_writer;
  int n = 0;
  for (int version = 0; version <= 6; ++version)
    for (aw::Packing packing : {aw::Packing::Stored, aw::Packing::Lz}) {
      aw::Options o;
      o.version = version;
      o.key_string = "BluntOtterQu";
      std::vector<aw::FileSpec> files(3);
      files[0].path = "a.txt";
      files[0].data.assign(40, 'a');
      files[1].path = "img/b.bin";
      for (int i = 0; i < 300; ++i) files[1].data.push_back(uint8_t(i * i % 7));
      files[2].path = "img/deep/c.txt";
      files[2].data = {'c', 'c', 'c', 'c', 'c', 'x'};
      for (auto& f : files) f.packing = packing;
      const auto bytes = aw::Write(files, o);
      std::ofstream out(std::string(argv[1]) + "/seed_" + std::to_string(n++), std::ios::binary);
      out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
  std::printf("%d seeds\n", n);
  return 0;
}
