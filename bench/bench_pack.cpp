// Packing benchmark: how fast the packing tool turns data into an archive, with LZ and with --store,
// on 16 MiB of random bytes (music and pictures do not compress either) and on 16 MiB of text, and
// how large the results are. Speeds are bytes in per second of the packing thread's CPU time. "bench_pack DIR" also packs a directory tree as the tool does.
#include <time.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "../tools/archive_writer/pack_tree.h"

namespace aw = archive_writer;

namespace {

std::vector<uint8_t> RandomBytes(size_t n, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(rng() >> 24);
  return out;
}

// Words of a 2,000-word vocabulary (common ones more often), numbers, commas and line breaks.
std::vector<uint8_t> TextBytes(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<std::string> words;
  for (int w = 0; w < 2000; ++w) {
    std::string s;
    const int length = 2 + int(rng() % 9);
    for (int k = 0; k < length; ++k) s.push_back(char('a' + rng() % 26));
    words.push_back(s);
  }
  std::vector<uint8_t> out;
  out.reserve(n);
  while (out.size() < n) {
    const uint32_t r = rng();
    std::string piece = r % 11 == 0 ? std::to_string(rng() % 100000) : words[(r >> 8) % (1 + (r >> 20) % 2000)];
    piece += r % 13 == 0 ? "\n" : r % 7 == 0 ? ", " : " ";
    for (char c : piece)
      if (out.size() < n) out.push_back(uint8_t(c));
  }
  return out;
}

// CPU time of this thread: the figures hold on a busy machine too.
double CpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

struct Result {
  double seconds = 0;
  size_t bytes = 0;
};

// The tool's work on files already read: choose each file's packing, write the archive.
Result Pack(const std::vector<aw::FileSpec>& input, bool store) {
  aw::Options options;
  options.key_string = "BluntOtterQu";
  std::vector<aw::FileSpec> files = input;
  const double start = CpuSeconds();
  for (aw::FileSpec& f : files) aw::ChoosePacking(&f, options.version, store);
  const std::vector<uint8_t> bytes = aw::Write(files, options);
  return {CpuSeconds() - start, bytes.size()};
}

void Report(const char* what, size_t input_bytes, const Result& lz, const Result& stored) {
  std::printf("%-22s %6.1f MB/s  %10zu bytes (%.4f of the input) | --store %6.1f MB/s %10zu bytes | "
              "LZ/--store: time x%.1f, size %.4f\n",
              what, input_bytes / lz.seconds / 1e6, lz.bytes, double(lz.bytes) / input_bytes,
              input_bytes / stored.seconds / 1e6, stored.bytes, lz.seconds / stored.seconds,
              double(lz.bytes) / stored.bytes);
}

}  // namespace

int main(int argc, char** argv) {
  constexpr size_t kSize = size_t(16) << 20;
  for (int kind = 0; kind < 2; ++kind) {
    std::vector<aw::FileSpec> files(1);
    files[0].path = kind == 0 ? "bgm/random.bin" : "text/script.txt";
    files[0].data = kind == 0 ? RandomBytes(kSize, 1) : TextBytes(kSize, 2);
    Pack(files, true);  // warm the allocator
    Report(kind == 0 ? "16 MiB random" : "16 MiB text", kSize, Pack(files, false), Pack(files, true));
  }
  if (argc > 1) {
    std::vector<aw::TreeEntry> entries;
    std::string error;
    if (!aw::ListTree(argv[1], {}, 932, 6, &entries, &error)) {
      std::printf("%s\n", error.c_str());
      return 1;
    }
    size_t input = 0;
    for (const aw::TreeEntry& e : entries) input += size_t(e.size);
    Result results[2];
    for (int store = 0; store < 2; ++store) {
      aw::Options options;
      options.key_string = "BluntOtterQu";
      std::vector<uint8_t> bytes;
      const double start = CpuSeconds();
      aw::PackTree(entries, options, store != 0, &bytes, &error);
      results[store] = {CpuSeconds() - start, bytes.size()};
    }
    Report(argv[1], input, results[0], results[1]);
  }
  return 0;
}
