#include "frontend/char_sel.h"

#include "shell/controller.h"
#include "shell/save_dat.h"
#include "support/shell_fixture.h"

namespace {

struct Last_change : ISceneChanger {
  void ChangeScene(Scene_id next) override { id = next; }
  Scene_id id = Scene_id::None;
};

class CharSelTest : public Shell_test {};

// Starting a run writes parameters the game can play: a seed that is never 0 (a zero seed makes
// every draw 0), and a difficulty that belongs to the road taken.
TEST_F(CharSelTest, StartingARunWritesUsableRunParameters) {
  struct Case {
    bool extra;
    int difficulty_before, difficulty_after, stage;
  };
  const Case cases[] = {{false, 2, 2, 1}, {false, 5, 3, 1}, {true, 1, 4, 7}, {true, 6, 6, 7}};
  DateTimeRecord date;
  date.year = 2024, date.month = 5, date.day = 17, date.hour = 13, date.minute = 45, date.second = 0;
  headless::SetDate(date);
  SAVE_dat::Get_instance().Init();
  STG_set& set = STG_set::Get_instance();
  for (const Case& c : cases) {
    Controller& controller = Controller::Get_instance();
    controller.Init();
    controller.held[controller.map[Key_id::Shot]] = 1;
    set.extra = c.extra;
    set.difficulty = c.difficulty_before;
    set.assist_mode = true;
    set.seed = 0;
    Last_change changer;
    Char_sel scene(&changer);
    scene.Update();
    EXPECT_EQ(changer.id, Scene_id::Game);
    EXPECT_EQ(set.difficulty, c.difficulty_after) << c.extra << " " << c.difficulty_before;
    EXPECT_EQ(set.stage, c.stage);
    EXPECT_FALSE(set.assist_mode);
    EXPECT_EQ(set.seed, Date_seed(date));
    EXPECT_NE(set.seed, 0);
  }
  set.extra = false;
  set.difficulty = 3;
  set.stage = 1;
  Controller::Get_instance().Init();
}

}  // namespace
