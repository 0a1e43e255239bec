// The inputs the fuzzers found faults with, kept under fuzz/regressions/<target>/, read again
// through the fuzzer's own entry: each once crashed, hung or broke a promise of a loader, which
// now refuses it or reads it safely. The sanitizers of the test build catch any relapse.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz_entries.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;

class FuzzRegressionsTest : public HeadlessKitTest {
 protected:
  WorkingFolder folder_;  // the entries put the files where the game looks, relative to it
};

TEST_F(FuzzRegressionsTest, EveryFolderNamesAFuzzer) {
  for (const auto& entry : fs::directory_iterator(FUZZ_REGRESSIONS_DIR))
    EXPECT_NE(Find_fuzz_entry(entry.path().filename().c_str()), nullptr) << entry.path() << " is never read";
}

TEST_F(FuzzRegressionsTest, EveryKeptInputIsReadSafely) {
  int inputs = 0;
  for (const Fuzz_target& target : Fuzz_targets()) {
    const fs::path folder = fs::path(FUZZ_REGRESSIONS_DIR) / target.name;
    if (!fs::is_directory(folder)) continue;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      SCOPED_TRACE(file.string());
      std::ifstream in(file, std::ios::binary);
      const std::vector<uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
      EXPECT_EQ(target.entry(bytes.data(), bytes.size()), 0);
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0) << "no regression inputs under " << FUZZ_REGRESSIONS_DIR;
}
