#include "e2e/tour_scripts.h"

#include <string>

#include "e2e/full_run_fixture.h"
#include "frontend/ed_main.h"

namespace {

// From the title menu as it opens: any key ends the opening once it has run 50 passes.
Tour_script From_title(const std::string& name) {
  Tour_script t(name, "Menu");
  t.Save(Open_everything);
  t.Wait(55).Tap("Z", 10);
  return t;
}

// The title menu come back: its opening starts again, and a key ends it once it has run 50 passes
// (the wait covers the fade of the scene left, too).
Tour_script& Title_again(Tour_script& t) {
  t.Wait(100).Tap("Z", 10);
  return t;
}

// From the title menu's list to the item's scene (the cursor on item 0).
Tour_script& Open_item(Tour_script& t, int item) {
  t.Tap(std::string(item, 'D'), 3).Tap("Z", 75);
  return t;
}

Tour Boot() {
  Tour_script t("boot", "First_Load");
  t.Wait(140).Reach({"boot.loading"});
  return t.tour;
}

Tour Title_menu() {
  Tour_script t("title_menu", "Menu");
  t.Save(Open_everything);
  t.Wait(360);
  for (int i = 0; i < 8; ++i) t.Tap("D", 12);
  // The ranking viewer: a few pages over, then back.
  t.Tap("DDDDD", 3).Tap("Z", 70).Tap("RDRDL", 40).Tap("X", 60);
  t.Reach({"menu.opening", "menu.item0", "menu.item1", "menu.item2", "menu.item3", "menu.item4", "menu.item5",
           "menu.item6", "menu.item7", "menu.ranking"});
  return t.tour;
}

// The title menu left alone starts its demonstrations, each from a stored replay; Pause ends one.
Tour Title_demos() {
  Tour_script t("title_demos", "Menu");
  t.Demo(0, "practice_stage1_char0_normal").Demo(1, "practice_stage2_char2_hard").Demo(2, "practice_stage3_char1_normal");
  for (int i = 0; i < 6; ++i) t.Wait(1100 + 37 * i).Tap("P", 30);
  t.Reach({"menu.demo.stage1", "menu.demo.stage2", "menu.demo.stage3"});
  return t.tour;
}

// A first start on a default save: the extra stage not open, the ranking and the selection with
// the later characters locked.
Tour First_start() {
  Tour_script t("first_start", "Menu");
  t.Wait(55).Tap("Z", 10).Tap("D", 10).Tap("Z", 20);
  // Four items on from the extra stage: the ranking.
  Open_item(t, 4).Tap("RR", 40).Tap("X", 10);
  Open_item(Title_again(t), 0).Tap("Z", 15).Tap("Z", 15).Tap("RR", 15).Tap("XXX", 12).Wait(60);
  t.Reach({"menu.extra_locked", "menu.ranking_locked", "select.character_locked"});
  return t.tour;
}

Tour Selection() {
  Tour_script t = From_title("selection");
  Open_item(t, 0);
  // The assist option on and off; the four difficulties; the three characters; back out.
  t.Tap("DD", 10).Tap("Z", 15).Tap("DDD", 10).Tap("UU", 10).Tap("Z", 15).Tap("RRR", 10).Tap("XXX", 12);
  // The practice's stage, back out.
  Open_item(Title_again(t), 2).Tap("ZZZ", 15).Tap("D", 15).Tap("XXXX", 12);
  // The extra stage's difficulty and character, back out.
  Open_item(Title_again(t), 1).Tap("Z", 15).Wait(10).Tap("Z", 15).Tap("R", 15).Tap("XXX", 12).Wait(60);
  t.Reach({"select.assist", "select.assist_on", "select.difficulty0", "select.difficulty1", "select.difficulty2",
           "select.difficulty3", "select.character0", "select.character1", "select.character2",
           "select.practice_stage", "select.extra_difficulty", "select.extra_character"});
  return t.tour;
}

Tour Configuration() {
  Tour_script t = From_title("configuration");
  Open_item(t, 6);
  // The music volume down and back up (the change undone), then down a step that stays.
  t.Hold("L", 30).Wait(5).Hold("R", 30).Wait(5).Tap("L", 5);
  // The effect volume row, the key screen and each of its rows, back.
  t.Tap("D", 10).Tap("D", 10).Tap("Z", 10);
  // Shot given pad button 9, then the keys reset.
  t.Hold("", 1, 1 << 9).Wait(10).Tap("DDDD", 10).Tap("Z", 10).Tap("D", 10).Tap("Z", 10);
  // Leave, come back to see the change kept, leave again.
  t.Tap("D", 10).Tap("Z", 10);
  Open_item(Title_again(t), 6).Tap("X", 10).Tap("X", 60);
  t.Reach({"config.row0", "config.row1", "config.row2", "config.row3", "config.keys.row0", "config.keys.row1",
           "config.keys.row2", "config.keys.row3", "config.keys.row4", "config.keys.row5", "config.changed",
           "config.undone", "config.saved", "config.kept", "config.key_changed"});
  return t.tour;
}

// Every track with its comment; the last one not heard yet, then unlocked.
Tour Music_room_tour() {
  Tour_script t("music_room", "Music_room");
  t.Save([](Save_image& save) {
    for (int i = 0; i < 18; ++i) save.bgm_heard[i] = 1;
  });
  t.Wait(60);
  std::vector<std::string> reach;
  for (int track = 0; track < 19; ++track) {
    if (track > 0) t.Tap("D", 4);
    t.Tap("Z", 32);
    reach.push_back("music.track" + std::to_string(track));
  }
  t.Tap("Z", 32).Tap("D", 4).Tap("Z", 60);
  reach.push_back("music.unheard");
  t.Reach(reach);
  return t.tour;
}

// The list with saved replays, and one of them played back from it (its loads held a while).
Tour Replay_room() {
  Tour_script t = From_title("replay_room");
  t.Slot(1, "practice_stage1_char0_normal").Slot(3, "extra_char1");
  Open_item(t, 3);
  t.Tap("DD", 10).Tap("UU", 10).Tap("Z", 0).Hold_loads(63).Wait(200).Tap("P", 60);
  t.Reach({"replays.list", "replays.playback", "run.loading"});
  return t.tour;
}

// A practice run: its loading screen held, the pause menu, the game over, then the replay room's
// save dialog over a taken slot and its name entry.
Tour Practice_run() {
  Tour_script t = From_title("practice_run");
  t.Slot(1, "practice_stage1_char0_normal");
  Open_item(t, 2).Tap("ZZZ", 15).Tap("Z", 0).Hold_loads(63).Wait(300);
  t.Tap("P", 30).Tap("DD", 12).Tap("UU", 12).Tap("Z", 30).Wait(2522);
  t.Tap("Z", 60).Tap("Z", 20).Tap("Z", 20).Tap("Z", 20).Tap("ZRZ", 10).Tap("ULLZ", 10).Wait(200);
  t.Reach({"run.loading", "run.pause", "run.game_over", "replays.save_ask", "replays.save_slot", "replays.overwrite",
           "replays.name"});
  return t.tour;
}

// A main game on the top difficulty: lost, continued, paused, lost again and given up; the ranking
// takes a name.
Tour Main_run() {
  Tour_script t = From_title("main_run");
  Open_item(t, 0).Tap("Z", 15).Tap("DDD", 8).Tap("Z", 15).Tap("Z", 2).Wait(1000);
  t.Tap("Z", 934).Tap("D", 10).Tap("Z", 80).Tap("D", 10).Tap("Z", 150).Tap("ZRZ", 10).Tap("ULLZ", 10).Wait(150);
  t.Tap("Z", 200);
  t.Reach({"run.continue", "run.continued", "ranking.name_entry"});
  return t.tour;
}

// An ending read row by row to its last, then a few passes of the staff roll. The dialogue starts
// at frame 300 on a row with no text (the scripts' heading line), which a key passes once it has
// waited 20 updates. Each row then gets 15 passes, enough for its text to be all out (two characters
// an update; the sample rows have at most 25).
Tour Ending(int character, bool continued) {
  Tour_script t("ending_character" + std::to_string(character) + (continued ? "_continued" : ""), "ED_main");
  t.Set("ending", character).Set("character", character).Set("continued", continued);
  // The rows of the sample scripts: the short one after a continue, character 0's full ending, the others'.
  const int rows = continued ? 4 : character == 0 ? 6 : 16;
  t.Wait(ED_main::kTalk_start + 22);
  for (int row = 1; row < rows; ++row) t.Tap("Z", 14);
  // The last row shows over its key's pass and 20 more; then 10 passes of the staff roll.
  t.Tap("Z", 20 + 10);
  const std::string variant = "ending.character" + std::to_string(character) + (continued ? ".continued" : "");
  t.Reach({variant, variant + ".last_row"});
  return t.tour;
}

// An ending read through to the staff roll (Shot held runs it fast), then the ranking's name entry.
Tour Ending_to_ranking() {
  Tour_script t("ending_staff_ranking", "ED_main");
  t.Set("ending", 0).Set("character", 0).Set("rank_entry", 1).Set("rank_score", 12345670).Set("rank_difficulty", 1);
  t.Wait(300);
  for (int i = 0; i < 60; ++i) t.Tap("Z", 9);
  t.Hold("Z", 300).Wait(120).Tap("ZRZ", 10).Wait(20);
  t.Reach({"staff_roll", "ranking.name_entry"});
  return t.tour;
}

// The unlock announcements, from a save on which they are still to come.
Tour Unlocks(const std::string& name, const std::vector<std::string>& reach,
             const std::vector<std::pair<std::string, int>>& settings) {
  Tour_script t(name, "Secret_mode");
  for (const auto& [field, value] : settings) t.Set(field, value);
  t.Wait(250).Tap("Z", 250).Tap("Z", 200);
  t.Reach(reach);
  return t.tour;
}

}  // namespace

std::vector<Tour> Written_tours() {
  return {Boot(),
          Title_menu(),
          Title_demos(),
          First_start(),
          Selection(),
          Configuration(),
          Music_room_tour(),
          Replay_room(),
          Practice_run(),
          Main_run(),
          Ending(0, false),
          Ending(0, true),
          Ending(1, false),
          Ending(1, true),
          Ending(2, false),
          Ending(2, true),
          Ending_to_ranking(),
          Unlocks("unlock_main_and_top", {"unlock.main_clear", "unlock.top_clear"},
                  {{"clear_main", 1}, {"clear_top", 1}, {"difficulty", 3}}),
          Unlocks("unlock_character1", {"unlock.char1_open"}, {{"clear_extra", 1}, {"character", 0}, {"difficulty", 4}}),
          Unlocks("unlock_character2", {"unlock.char2_open"}, {{"clear_extra", 1}, {"character", 1}, {"difficulty", 4}})};
}
