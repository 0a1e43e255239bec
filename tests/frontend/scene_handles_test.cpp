// Every handle a front-end scene loads or creates goes in its Finalize: the title menu comes back
// after every demonstration, so a handle kept per visit would pile up; the replay room, the ranking,
// the announcements, the ending and the staff roll give back every image, mask and font they take.
#include <string>

#include "platform/drawing_images.h"
#include "platform/text_internal.h"
#include "support/scene_fixture.h"

namespace {

class SceneHandlesTest : public SceneTest {};

TEST_F(SceneHandlesTest, ImageMaskAndFontCountsAreBackAfterFinalize) {
  struct Case {
    const char* what;
    Scene_id id;
  };
  const Case cases[] = {{"title menu", Scene_id::Menu},
                        {"selection", Scene_id::Char_sel},
                        {"configuration", Scene_id::Config},
                        {"music room", Scene_id::Music_room},
                        {"replay room", Scene_id::ReplayRoom}};
  for (const Case& c : cases) {
    const int images = ImageTable().Live(), masks = MaskTable().Live(), fonts = LiveFontHandles();
    Scene_harness& h = Make_scene_harness(c.id);
    h.Passes(60);
    EXPECT_GT(ImageTable().Live(), images) << c.what;
    EXPECT_GT(LiveFontHandles(), fonts) << c.what;
    h.Finish();
    EXPECT_EQ(ImageTable().Live(), images) << c.what;
    EXPECT_EQ(MaskTable().Live(), masks) << c.what;
    EXPECT_EQ(LiveFontHandles(), fonts) << c.what;
  }
}

TEST_F(SceneHandlesTest, EachSceneReleasesWhatItLoads) {
  STG_set& set = STG_set::Get_instance();
  set.clear_main = true;  // the announcements have something to show
  set.rank_entry = true;
  set.rank_character = 0, set.rank_difficulty = 0, set.rank_score = 999999999, set.rank_stage = 0;
  const Scene_id scenes[] = {Scene_id::Result, Scene_id::Secret_mode, Scene_id::ED_main, Scene_id::STAFF_main};
  for (Scene_id id : scenes) {
    const int images = ImageTable().Live(), masks = MaskTable().Live(), fonts = LiveFontHandles();
    Scene_harness& h = Make_scene_harness(id);
    h.Passes(5);
    EXPECT_GT(ImageTable().Live(), images) << static_cast<int>(id);
    h.Finish();
    EXPECT_EQ(ImageTable().Live(), images) << static_cast<int>(id);
    EXPECT_EQ(MaskTable().Live(), masks) << static_cast<int>(id);
    EXPECT_EQ(LiveFontHandles(), fonts) << static_cast<int>(id);
  }
  set.clear_main = false;
}

}  // namespace
