// The stored tours (tests/tours/): walks through every scene around play, each fed its keys blind
// from a start the file names in full, with a checkpoint at every change of scene and every
// kCheckpoint_passes passes holding the state hash and the hashes of what was drawn and asked to be
// heard. Every build must play each one to the same checkpoints and show every scene and variant it
// lists; the tours run in two orders in one process, each from a full reset, so that no tour leans
// on another. A difference can be a change of play too: tours play stored runs and demonstrations
// and hash the run's state. With TOUR_DUMP_DIR set, a
// tour that differs writes the draws and sound calls from its last equal checkpoint to the first
// that differs to <dir>/<tour>.txt, so that two builds can be compared.
// `make record-tours` records the set again from the tours as written (tour_scripts.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/tour_player.h"
#include "e2e/tour_scripts.h"
#include "support/scene_fixture.h"

namespace {

class TourTest : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    headless::LogCalls(false);
    // The demonstrations a tour sets go into a "dat" folder of the test's own.
    Own_folder("dat");
  }

  static std::string Tour_path(const std::string& name) { return std::string(STORED_TOURS_DIR) + "/" + name + ".txt"; }

  // Every stored tour, by name.
  static std::vector<Tour> Stored_tours() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(STORED_TOURS_DIR))
      if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    std::vector<Tour> tours;
    for (const std::string& name : names) {
      std::string why;
      const auto tour = Read_tour(Tour_path(name), name, why);
      if (!tour) {
        ADD_FAILURE() << why;
        continue;
      }
      tours.push_back(*tour);
    }
    return tours;
  }

  // The tour played and compared with its file: empty, or the line that says where it differs.
  std::string Check(const Tour& stored) {
    std::string why;
    const Tour_outcome played = player_.Play(stored, why);
    if (!why.empty()) return "tour " + stored.name + ": " + why;
    int from = 0, to = 0;
    const std::string difference = Tour_difference(stored, played, from, to);
    const char* dump_dir = std::getenv("TOUR_DUMP_DIR");
    if (difference.empty() || !dump_dir || to == 0) return difference;
    const std::string path = std::string(dump_dir) + "/" + stored.name + ".txt";
    std::ofstream dump(path);
    player_.Play(stored, why, &dump, from, to);
    return difference + "; the records of passes " + std::to_string(from) + " to " + std::to_string(to) +
           " are in " + path;
  }

  Tour_player player_{STORED_REPLAYS_DIR};
};

TEST_F(TourTest, EveryStoredTourPlaysAsStoredInEitherOrder) {
  const std::clock_t cpu = std::clock();
  std::vector<Tour> tours = Stored_tours();
  ASSERT_FALSE(tours.empty()) << "no tours in " << STORED_TOURS_DIR;
  // The tours together show every scene and variant there is a test for.
  std::set<std::string> listed;
  for (const Tour& t : tours)
    for (const auto& [variant, pass] : t.reach) listed.insert(variant);
  const Tour_variants known;
  for (const auto& name : known.Names()) EXPECT_TRUE(listed.count(name)) << "no tour shows " << name;
  for (const std::string& name : listed) EXPECT_TRUE(known.Known(name)) << "a tour lists " << name << ", which is no variant";
  for (const char* order : {"in order", "in reverse order"}) {
    for (const Tour& t : tours) {
      const std::string difference = Check(t);
      EXPECT_TRUE(difference.empty()) << difference << " (tours played " << order << ")";
    }
    std::reverse(tours.begin(), tours.end());
  }
  std::printf("[ tours ] %zu tours twice: %.1f s cpu\n", tours.size(),
              static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC);
}

// What the check says when a tour differs, on the shortest stored tour: a state difference is
// reported before a drawing one at an earlier checkpoint, with the last equal checkpoint; a listed
// variant the playback does not show fails.
TEST_F(TourTest, SaysWhatDiffersFirstAndWhatIsNotReached) {
  std::vector<Tour> tours = Stored_tours();
  ASSERT_FALSE(tours.empty());
  const Tour& shortest = *std::min_element(tours.begin(), tours.end(),
                                           [](const Tour& a, const Tour& b) { return a.Passes() < b.Passes(); });
  ASSERT_GE(shortest.checks.size(), 3u);
  std::string why;
  const Tour_outcome played = player_.Play(shortest, why);
  ASSERT_TRUE(why.empty()) << why;
  int from = 0, to = 0;
  ASSERT_EQ(Tour_difference(shortest, played, from, to), "");

  Tour changed = shortest;
  const Tour_checkpoint& first = changed.checks[0];
  Tour_checkpoint& second = changed.checks[1];
  Tour_checkpoint& third = changed.checks[2];
  second.draws ^= 1;
  EXPECT_EQ(Tour_difference(changed, played, from, to),
            "tour " + shortest.name + ": the draws differ first at pass " + std::to_string(second.pass) + " in scene " +
                second.scene + " (last equal checkpoint: pass " + std::to_string(first.pass) + " in scene " +
                first.scene + ")");
  EXPECT_EQ(from, first.pass + 1);
  EXPECT_EQ(to, second.pass);
  third.state ^= 1;
  third.sounds ^= 1;
  EXPECT_EQ(Tour_difference(changed, played, from, to),
            "tour " + shortest.name + ": the state differs first at pass " + std::to_string(third.pass) +
                " in scene " + third.scene + " (last equal checkpoint: pass " + std::to_string(second.pass) +
                " in scene " + second.scene + ")");

  Tour unreached = shortest;
  unreached.reach.push_back({"music.track7", 0});
  EXPECT_EQ(Tour_difference(unreached, played, from, to),
            "tour " + shortest.name + ": music.track7 is not reached (stored: first at pass 0)");
}

// A file the check could not compare in full is refused, with the file and line named: a line it
// does not know, a key letter it has no key for, a hash of the wrong length, or a file whose last
// checkpoint is not at its last pass (a trimmed file would compare fewer passes and pass).
TEST_F(TourTest, RefusesAFileItCannotCompareInFull) {
  const std::string good =
      "start Menu\ndate 2024 5 17 13 45 12\nseed 7\nkeys 2 - 0\nkeys 1 DZ 512\n"
      "check 3 Menu 0000000000000001 0000000000000002 0000000000000003\n";
  struct Case {
    std::string text;
    std::string why;  // empty: read
  } cases[] = {
      {good, ""},
      {good + "colour 3\n", "t.txt line 7: not a tour line: \"colour 3\""},
      {"keys 1 Q 0\n" + good, "t.txt line 1: not a tour line: \"keys 1 Q 0\""},
      {good + "check 4 Menu 01 02 03\n", "t.txt line 7: not a tour line: \"check 4 Menu 01 02 03\""},
      {good + "keys 1 - 0\n", "t.txt: no keys, or no checkpoint at its last pass"},
  };
  for (const Case& c : cases) {
    std::ofstream("t.txt") << c.text;
    std::string why;
    const auto tour = Read_tour("t.txt", "t", why);
    EXPECT_EQ(why, c.why) << c.text;
    EXPECT_EQ(tour.has_value(), c.why.empty()) << c.text;
    if (!tour) continue;
    EXPECT_EQ(tour->Passes(), 3);
    EXPECT_EQ(tour->keys[1].keys, "DZ");
    EXPECT_EQ(tour->keys[1].pad, 512);
    EXPECT_EQ(tour->checks[0].sounds, 3u);
  }
}

// Not a test: `make record-tours` runs it to record the set again. Each tour is played, then
// another, then it again: it is written only when both playbacks agree at every checkpoint and
// show every variant it lists. TOURS=a,b records only those.
TEST_F(TourTest, DISABLED_Record) {
  std::vector<Tour> written = Written_tours();
  const char* only = std::getenv("TOURS");
  for (size_t i = 0; i < written.size(); ++i) {
    Tour tour = written[i];
    if (only && *only && ("," + std::string(only) + ",").find("," + tour.name + ",") == std::string::npos) continue;
    std::string why;
    const std::clock_t cpu = std::clock();
    const Tour_outcome first = player_.Play(tour, why);
    const double seconds = static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    ASSERT_TRUE(why.empty()) << "tour " << tour.name << ": " << why;
    player_.Play(written[(i + 1) % written.size()], why);
    const Tour_outcome again = player_.Play(tour, why);
    std::printf("[ tour ] %-24s %6d passes, %5.2f s cpu; reached:", tour.name.c_str(), first.passes, seconds);
    for (const auto& [variant, pass] : first.reached) std::printf(" %s@%d", variant.c_str(), pass);
    std::printf("\n[ tour ] %-24s scenes:", "");
    std::string scene = tour.start;
    for (const Tour_checkpoint& c : first.checks)
      if (c.scene != scene) std::printf(" %s@%d", (scene = c.scene).c_str(), c.pass);
    std::printf("\n");
    std::fflush(stdout);
    bool complete = true;
    for (auto& [variant, pass] : tour.reach) {
      const auto it = first.reached.find(variant);
      if (it == first.reached.end()) {
        ADD_FAILURE() << "tour " << tour.name << " does not reach " << variant;
        complete = false;
        continue;
      }
      pass = it->second;
    }
    tour.checks = first.checks;
    int from = 0, to = 0;
    const std::string differs = Tour_difference(tour, again, from, to);
    if (!differs.empty()) ADD_FAILURE() << "played twice, " << differs;
    if (!complete || !differs.empty()) continue;
    EXPECT_TRUE(Write_tour(Tour_path(tour.name), tour)) << Tour_path(tour.name);
  }
}

}  // namespace
