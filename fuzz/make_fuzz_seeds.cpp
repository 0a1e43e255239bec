// Writes the format fuzzers' starting corpora, one folder per target under <seeds>: the sample
// data's own files sorted by what reads them (pictures, sounds, move files, texts, models), and
// save, launch-options and replay files written by the game's own writers, whole and cut short.
// Usage: make_fuzz_seeds <sample data folder> <seeds folder>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "shell/replay_main.h"
#include "shell/save_dat.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

// Larger sample files are left out: the fuzzers cut their inputs shorter than this.
constexpr uintmax_t kLargest_seed = 32768;

Bytes Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

void Write(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The target whose loader reads a sample file, by its folder and extension; empty for none.
std::string Target_of(const fs::path& path) {
  const std::string ext = path.extension().string();
  if (ext == ".png") return "png";
  if (ext == ".bmp") return "bmp";
  if (ext == ".wav") return "wav";
  if (ext == ".ogg") return "ogg";
  if (ext == ".mqo") return "model";
  if (ext == ".csv") return "move";
  if (ext == ".txt") return "text";
  return "";
}

// The sample files, at most `limit` of each target spread over their sizes from the smallest (a
// large seed only slows the fuzzer down; the mutations reach what a larger file would add).
int Copy_sample_files(const fs::path& sample, const fs::path& seeds) {
  std::map<std::string, std::vector<std::pair<uintmax_t, fs::path>>> found;
  for (const auto& entry : fs::recursive_directory_iterator(sample))
    if (entry.is_regular_file() && !Target_of(entry.path()).empty() && entry.file_size() <= kLargest_seed)
      found[Target_of(entry.path())].push_back({entry.file_size(), entry.path()});
  const std::map<std::string, size_t> limit = {{"png", 24}, {"bmp", 4},  {"wav", 12},  {"ogg", 4},
                                               {"model", 16}, {"move", 12}, {"text", 64}};
  int n = 0;
  for (auto& [target, files] : found) {
    std::sort(files.begin(), files.end());
    const size_t count = std::min(files.size(), limit.at(target));
    fs::create_directories(seeds / target);
    for (size_t i = 0; i < count; ++i) {
      // The smallest, the largest under the cap and those evenly between.
      const fs::path& from = files[count < 2 ? 0 : i * (files.size() - 1) / (count - 1)].second;
      fs::copy_file(from, seeds / target / ("sample_" + std::to_string(i) + from.extension().string()),
                    fs::copy_options::overwrite_existing);
      ++n;
    }
  }
  return n;
}

// Small BMP pictures of each depth the wipe-mask decoder takes (the sample data has one large
// 8-bit mask), stored bottom-up and top-down.
void Write_bmp_seeds(const fs::path& seeds) {
  fs::create_directories(seeds / "bmp");
  const auto put = [](Bytes& b, size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) b[at + size_t(i)] = static_cast<uint8_t>(v >> (8 * i));
  };
  for (const int bits : {8, 24, 32})
    for (const bool top_down : {false, true}) {
      const int w = 5, h = 3;
      const uint32_t palette = bits == 8 ? 256 * 4 : 0;
      const uint32_t stride = (uint32_t(w) * uint32_t(bits) / 8 + 3) & ~3u;
      const uint32_t offset = 54 + palette;
      Bytes b(offset + stride * h);
      b[0] = 'B';
      b[1] = 'M';
      put(b, 2, uint32_t(b.size()), 4);
      put(b, 10, offset, 4);
      put(b, 14, 40, 4);
      put(b, 18, uint32_t(w), 4);
      put(b, 22, top_down ? uint32_t(-h) : uint32_t(h), 4);
      put(b, 26, 1, 2);
      put(b, 28, uint32_t(bits), 2);
      for (uint32_t i = 0; i < palette / 4; ++i) put(b, 54 + 4 * i, i * 0x010101u, 4);
      for (size_t i = offset; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37);
      Write(seeds / "bmp" / ("depth" + std::to_string(bits) + (top_down ? "_top_down" : "") + ".bmp"), b);
    }
}

// A file whole and cut at a few lengths (a short file is read over what the game held).
void Write_cut(const fs::path& folder, const std::string& name, const Bytes& bytes) {
  fs::create_directories(folder);
  Write(folder / (name + ".bin"), bytes);
  for (size_t cut : {size_t{0}, size_t{3}, size_t{7}, bytes.size() / 2})
    if (cut < bytes.size()) Write(folder / (name + "_cut" + std::to_string(cut) + ".bin"), Bytes(bytes.begin(), bytes.begin() + cut));
}

// The save and launch-options files as the game writes them: the defaults and a played save.
void Write_save_seeds(const fs::path& seeds) {
  SAVE_dat& save = SAVE_dat::Get_instance();
  save.Init();
  save.Save();
  Write_cut(seeds / "save", "defaults", Read(SAVE_dat::kSave_path));
  save.Insert_ranking(1, 2, Score_entry{{33, 34, 35, 0, 0, 0, 0, 0}, 123456789, 8});
  save.data.bgm_volume = 100;
  save.data.bgm_heard[3] = 1;
  save.data.extra_open = 1;
  save.data.practice_best[2][3][4] = 777;
  save.Swap_key(4, 9);
  save.Save();
  Write_cut(seeds / "save", "played", Read(SAVE_dat::kSave_path));
  // The launch options: 12 bytes, and the older 8-byte file; the first four bytes scrambled.
  const uint8_t key = static_cast<uint8_t>(save.scramble);
  const Bytes window = {uint8_t(1 ^ key), key, key, key, 1, 0, 0, 0, 1, 0, 0, 0};
  Write_cut(seeds / "options", "window", window);
  Write_cut(seeds / "options", "old", Bytes(window.begin(), window.begin() + kOld_config_size));
}

// Replays as the game writes them: a short practice run and a main game with many records.
void Write_replay_seeds(const fs::path& seeds) {
  Replay_main& replay = Replay_main::Get_instance();
  const auto record = [&](int frames, int step) {
    replay.record.clear();
    for (int f = 0; f < frames; f += step) {
      Replay_record r;
      r.key[f % 7] = 1;
      r.key[4] = 1;
      r.frame = f;
      replay.record.push_back(r);
    }
  };
  replay.header = Replay_header{};
  replay.header.slot = 1;
  replay.header.score = 4560;
  replay.header.character = 1;
  replay.header.difficulty = 1;
  replay.header.stage = 3;
  replay.header.practice = 1;
  replay.header.seed = 12345;
  record(40, 3);
  replay.Write("seed.tnd");
  Write_cut(seeds / "replay", "practice", Read("seed.tnd"));
  replay.header.practice = 0;
  replay.header.difficulty = 5;
  replay.header.stage = 8;
  replay.header.name[0] = 40;
  record(600, 2);
  replay.Write("seed.tnd");
  Write_cut(seeds / "replay", "extra", Read("seed.tnd"));
  replay.record.clear();
  replay.Write("seed.tnd");
  Write_cut(seeds / "replay", "empty", Read("seed.tnd"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <sample data folder> <seeds folder>\n", argv[0]);
    return 2;
  }
  const fs::path sample = fs::absolute(argv[1]);
  const fs::path seeds = fs::absolute(argv[2]);
  fs::create_directories(seeds);
  const int copied = Copy_sample_files(sample, seeds);
  Write_bmp_seeds(seeds);
  // The game's writers write into the current folder.
  const fs::path work = seeds / "work";
  fs::create_directories(work);
  if (chdir(work.c_str()) != 0) return 1;
  Write_save_seeds(seeds);
  Write_replay_seeds(seeds);
  fs::current_path(seeds);
  fs::remove_all(work);
  std::printf("%d sample files and the save, launch-options and replay seeds in %s\n", copied, seeds.c_str());
  return 0;
}
