// Every handle a front-end scene loads or creates goes in its Finalize: the title menu comes back
// after every demonstration, so a handle kept per visit would pile up.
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
                        {"music room", Scene_id::Music_room}};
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

}  // namespace
