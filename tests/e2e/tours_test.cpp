// The stored tours (tests/tours/): walks through every scene around play, each fed its keys blind
// from a start the file names in full, with a checkpoint at every change of scene and every
// kTour_checkpoint_passes passes holding the state hash and the hashes of what was drawn and asked to be
// heard. Every build must play each one to the same checkpoints and show every scene and variant it
// lists first at the pass it lists; the tours run in two orders in one process, each from a full
// reset, so that no tour leans on another. A difference can be a change of play too: tours play
// stored runs and demonstrations and hash the run's state. With TOUR_DUMP_DIR set, a tour that
// differs writes what its passes recorded from its last equal checkpoint to the first that differs
// to <dir>/<tour>.txt, exactly as the hashes take it, so that two builds can be compared.
// `make record-tours` records the set again from the tours as written (tour_scripts.cpp).
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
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

  // The pass a variant was first shown on; 0 for none.
  static int First_pass(const Tour_variants& variants, const std::string& name) {
    const auto it = variants.first_pass().find(name);
    return it == variants.first_pass().end() ? 0 : it->second;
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
// variant the playback does not show fails. The tour plays as stored after a scene that left the
// frame loop's screen uncleared (its first pass clears, as in a fresh process).
TEST_F(TourTest, SaysWhatDiffersFirstAndWhatIsNotReached) {
  std::vector<Tour> tours = Stored_tours();
  ASSERT_FALSE(tours.empty());
  const Tour& shortest = *std::min_element(tours.begin(), tours.end(),
                                           [](const Tour& a, const Tour& b) { return a.Passes() < b.Passes(); });
  ASSERT_GE(shortest.checks.size(), 3u);
  SAVE_dat::Get_instance().clear_screen = false;  // as the staff roll and the extra stage's last boss leave it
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

// Every branch of the difference line, on checkpoints made by hand (stored at passes 10, 50, 60 and
// 100; config.row0 first at pass 70): the first difference in pass order, state before drawing,
// with the passes between the last equal checkpoint and it.
TEST_F(TourTest, SaysWhatDiffersAndWhere) {
  Tour stored;
  stored.name = "t";
  stored.checks = {{10, "Menu", 1, 2, 3}, {50, "Menu", 4, 5, 6}, {60, "Config", 7, 8, 9}, {100, "Config", 10, 11, 12}};
  stored.reach = {{"config.row0", 70}};
  const std::string equal_50 = " (last equal checkpoint: pass 50 in scene Menu)";
  const std::string equal_60 = " (last equal checkpoint: pass 60 in scene Config)";
  struct Case {
    std::function<void(Tour_outcome&)> change;  // of the playback
    std::string line;
    int from, to;
  } cases[] = {
      {[](Tour_outcome&) {}, "", 0, 0},
      {[](Tour_outcome& o) { o.checks.erase(o.checks.begin() + 2); },
       "tour t: the state differs (the playback takes no checkpoint there) first at pass 60 in scene Config" + equal_50,
       51, 60},
      {[](Tour_outcome& o) { o.checks[2].scene = "Result"; },
       "tour t: the state differs (the playback is in scene Result) first at pass 60 in scene Config" + equal_50, 51,
       60},
      {[](Tour_outcome& o) { o.checks[0].draws ^= 1; o.checks[2].state ^= 1; },
       "tour t: the state differs first at pass 60 in scene Config" + equal_50, 51, 60},
      // Every stored checkpoint agrees; the playback takes one more, before a later difference.
      {[](Tour_outcome& o) { o.checks.insert(o.checks.begin() + 3, {75, "Result", 0, 0, 0}); },
       "tour t: the state differs (the playback takes a checkpoint the file does not hold) first at pass 75 in "
       "scene Result" + equal_60,
       61, 75},
      {[](Tour_outcome& o) {
         o.checks.insert(o.checks.begin(), {5, "Menu", 1, 2, 3});
         o.checks.back().state ^= 1;
       },
       "tour t: the state differs (the playback takes a checkpoint the file does not hold) first at pass 5 in scene "
       "Menu (no checkpoint before it is equal)",
       1, 5},
      {[](Tour_outcome& o) { o.checks[2].draws ^= 1; o.checks[3].sounds ^= 1; },
       "tour t: the draws differ first at pass 60 in scene Config" + equal_50, 51, 60},
      {[](Tour_outcome& o) { o.checks[0].sounds ^= 1; },
       "tour t: the sounds differ first at pass 10 in scene Menu (no checkpoint before it is equal)", 1, 10},
      {[](Tour_outcome& o) { o.checks[3].draws ^= 1; o.checks[3].sounds ^= 1; },
       "tour t: the draws and sounds differ first at pass 100 in scene Config" + equal_60, 61, 100},
      {[](Tour_outcome& o) { o.reached.clear(); }, "tour t: config.row0 is not reached (stored: first at pass 70)", 0,
       0},
      {[](Tour_outcome& o) { o.reached["config.row0"] = 71; },
       "tour t: config.row0 is first reached at pass 71 (stored: first at pass 70)", 0, 0},
  };
  for (const Case& c : cases) {
    Tour_outcome played{stored.checks, {{"config.row0", 70}, {"menu.item0", 12}}, 100};
    c.change(played);
    int from = -1, to = -1;
    EXPECT_EQ(Tour_difference(stored, played, from, to), c.line);
    EXPECT_EQ(from, c.from) << c.line;
    EXPECT_EQ(to, c.to) << c.line;
  }
}

// config.changed counts from the music volume the configuration was entered with: the volume a
// tour starts with when it starts there, else the one before the pass that entered it.
TEST_F(TourTest, AVolumeChangeCountsFromTheVolumeOnEnteringTheConfiguration) {
  const Task* config = Make_scene_harness(Scene_id::Config).manager->scene.get();
  const std::string name = "Config", menu = "Menu";
  int& volume = Sound_control::Get_instance().bgm_volume;
  volume = 255;
  Tour_variants started;
  started.Take({config, name, false}, 1);
  volume = 250;
  started.Take({config, name, false}, 2);
  volume = 255;
  started.Take({config, name, false}, 3);
  EXPECT_EQ(First_pass(started, "config.changed"), 2);
  EXPECT_EQ(First_pass(started, "config.undone"), 3);

  Tour_variants entered;
  entered.Take({nullptr, menu, false}, 1);
  volume = 250;  // moved on the pass that enters the configuration
  entered.Take({config, name, true}, 2);
  EXPECT_TRUE(entered.Reached("config.changed"));
}

// config.saved needs the whole save file holding the changed volume, decoded alone: a file cut
// short would lay only its own bytes over the image. Nothing goes on the debug text.
TEST_F(TourTest, AVolumeIsSavedOnlyInAWholeSaveFile) {
  namespace fs = std::filesystem;
  const Task* config = Make_scene_harness(Scene_id::Config).manager->scene.get();
  const std::string name = "Config", menu = "Menu";
  SAVE_dat& save = SAVE_dat::Get_instance();
  int& volume = Sound_control::Get_instance().bgm_volume;
  const auto saved = [&](int32_t bgm) {
    const int32_t in_memory = save.data.bgm_volume;
    save.data.bgm_volume = bgm;
    EXPECT_TRUE(save.Save());
    save.data.bgm_volume = in_memory;
  };
  struct Case {
    const char* file;
    std::function<void()> make;
    bool reached;
  } cases[] = {
      {"whole, with the changed volume", [&] { saved(200); }, true},
      {"none", [] {}, false},
      {"whole, with the volume the tour started with", [&] { saved(255); }, false},
      {"cut after the volume", [&] { saved(200); fs::resize_file(SAVE_dat::kSave_path, 0x20D8); }, false},
      {"a byte longer", [&] { saved(200); fs::resize_file(SAVE_dat::kSave_path, kSave_image_size + 1); }, false},
      {"a folder", [] { fs::create_directory(SAVE_dat::kSave_path); }, false},
  };
  for (const Case& c : cases) {
    save.data.bgm_volume = volume = 255;
    Tour_variants variants;
    variants.Take({config, name, true}, 1);
    save.data.bgm_volume = volume = 200;
    variants.Take({config, name, false}, 2);
    fs::remove_all(SAVE_dat::kSave_path);
    c.make();
    headless::ClearDebugLines();
    variants.Take({nullptr, menu, true}, 3);
    EXPECT_EQ(variants.Reached("config.saved"), c.reached) << c.file;
    EXPECT_TRUE(headless::DebugLines().empty()) << c.file;
  }
}

// A variant that needs another is tested after it, whatever their names: both can be reached on
// one pass.
TEST_F(TourTest, AVariantIsTestedAfterTheOneItNeeds) {
  Tour_variants variants;
  const auto shown = [](const Tour_variants::View&) { return true; };
  variants.Add("a.third", shown, "b.second");
  variants.Add("b.second", shown, "c.first");
  variants.Add("c.first", shown);
  const std::string none = "none";
  variants.Take({nullptr, none, false}, 1);
  for (const char* name : {"a.third", "b.second", "c.first"})
    EXPECT_EQ(First_pass(variants, name), 1) << name;
}

// A file the check could not compare in full is refused, with the file and line named: a line it
// does not know, a key letter it has no key for, a hash of the wrong length, a second start, date or
// seed (only one could count), a hold reversed or outside the passes, a checkpoint not after the one
// before, or a file whose last checkpoint is not at its last pass (a trimmed file would compare
// fewer passes and pass).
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
      {good + "hold 1 3\nhold 2 2\n", ""},
      {good + "start Config\n", "t.txt line 7: a second start line: \"start Config\""},
      {good + "date 2024 5 17 13 45 13\n", "t.txt line 7: a second date line: \"date 2024 5 17 13 45 13\""},
      {"seed 8\n" + good, "t.txt line 4: a second seed line: \"seed 7\""},
      {good + "hold 3 2\n", "t.txt line 7: a hold reversed or outside the passes 1 to 3: \"hold 3 2\""},
      {good + "hold 3 4\n", "t.txt line 7: a hold reversed or outside the passes 1 to 3: \"hold 3 4\""},
      {"hold 0 1\n" + good, "t.txt line 1: a hold reversed or outside the passes 1 to 3: \"hold 0 1\""},
      {good + "check 3 Menu 0000000000000001 0000000000000002 0000000000000003\n",
       "t.txt line 7: a checkpoint not after the one before: \"check 3 Menu 0000000000000001 0000000000000002 "
       "0000000000000003\""},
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

// What the tours as written are recorded into reads back whole; a hold over no passes adds no line.
TEST_F(TourTest, AWrittenTourReadsBack) {
  Tour_script script("t", "Menu");
  script.Wait(2).Hold_loads(0).Hold_loads(2).Hold("DZ", 1, 512).Wait(1).Reach({"menu.item0"});
  script.tour.reach[0].second = 3;
  script.tour.checks = {{2, "Menu", 1, 2, 3}, {4, "Char_sel", 4, 5, 6}};
  ASSERT_TRUE(Write_tour("t.txt", script.tour));
  std::string why;
  const auto read = Read_tour("t.txt", "t", why);
  ASSERT_TRUE(read) << why;
  EXPECT_EQ(read->holds, (std::vector<std::pair<int, int>>{{3, 4}}));
  EXPECT_EQ(read->Passes(), 4);
  EXPECT_EQ(read->keys[1].keys, "DZ");
  EXPECT_EQ(read->reach, script.tour.reach);
  EXPECT_EQ(read->checks[1].scene, "Char_sel");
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
