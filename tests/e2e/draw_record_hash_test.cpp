// The hash of a playback's draws: every field of a draw counts, a handle's number does not, and the
// fps meter's text stays out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "e2e/draw_record_hash.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/kit_fixture.h"

namespace {

headless::DrawCall A_draw() {
  headless::DrawCall d;
  d.op = "DrawImageThroughWipeMask";
  d.args = {50, 20, 0x06000001, 100, 55};
  d.handle = 0x01000003;
  d.name = "img/title.png";
  d.named_args = {{2, "img/mask.bmp"}};
  d.vertices = {1, 2, 0.5f, 0.25f, 255, 128, 64, 32};
  d.text = L"SCORE";
  d.blend_mode = 1;
  d.blend_param = 200;
  d.clip[2] = 416;
  return d;
}

uint64_t Hash_of(const std::vector<headless::DrawCall>& draws) {
  Draw_record_hash h;
  for (const auto& d : draws) h.Add(d);
  return h.value();
}

TEST(DrawRecordHashTest, EveryFieldOfADrawCounts) {
  const std::vector<std::pair<const char*, std::function<void(headless::DrawCall&)>>> changes = {
      {"op", [](auto& d) { d.op = "DrawImageAt"; }},
      {"an argument", [](auto& d) { d.args[4] = 56; }},
      {"an argument fewer", [](auto& d) { d.args.pop_back(); }},
      {"the handle's name", [](auto& d) { d.name = "img/title2.png"; }},
      {"no handle", [](auto& d) { d.handle = 0, d.name = {}; }},
      {"the mask's name", [](auto& d) { d.named_args[0].second = "img/mask2.bmp"; }},
      {"a vertex", [](auto& d) { d.vertices[6] = 65; }},
      {"no vertices", [](auto& d) { d.vertices.clear(); }},
      {"the text", [](auto& d) { d.text = L"SCORf"; }},
      {"the blend mode", [](auto& d) { d.blend_mode = 2; }},
      {"the blend parameter", [](auto& d) { d.blend_param = 199; }},
      {"the tint", [](auto& d) { d.tint[1] = 254; }},
      {"the clip", [](auto& d) { d.clip[3] = 479; }},
      {"the sampling", [](auto& d) { d.sampling = 0; }},
      {"the camera", [](auto& d) { d.camera[5] = 0.001f; }},
      {"the centre", [](auto& d) { d.centre[1] = 241; }},
      {"the fog", [](auto& d) { d.fog_on = 1; }},
      {"the fog's colour", [](auto& d) { d.fog_rgb[2] = 1; }},
      {"the fog's range", [](auto& d) { d.fog_range[0] = 0.5f; }},
  };
  const uint64_t base = Hash_of({A_draw()});
  EXPECT_EQ(Hash_of({A_draw()}), base);
  for (const auto& [what, change] : changes) {
    headless::DrawCall d = A_draw();
    change(d);
    EXPECT_NE(Hash_of({d}), base) << what;
  }
  headless::DrawCall rectangle = A_draw();
  rectangle.op = "DrawRectangle";
  EXPECT_NE(Hash_of({A_draw(), rectangle}), Hash_of({rectangle, A_draw()})) << "the order";
  EXPECT_NE(Hash_of({A_draw(), A_draw()}), base) << "a draw twice";
}

// A handle's number depends on what the process made and released before; what it names does not.
TEST(DrawRecordHashTest, AHandleCountsByWhatItNamesNotByItsNumber) {
  headless::DrawCall renumbered = A_draw();
  renumbered.handle = 0x01020007;
  renumbered.args[2] = 0x06000002;  // the mask's handle
  EXPECT_EQ(Hash_of({renumbered}), Hash_of({A_draw()}));
  // A handle that names nothing draws nothing, whichever it is: none, a failed load, or one left
  // released by what ran before.
  headless::DrawCall none = A_draw(), failed = A_draw(), released = A_draw();
  none.handle = 0, failed.handle = -1, released.handle = 0x01000009;
  none.name = failed.name = released.name = {};
  EXPECT_EQ(Hash_of({none}), Hash_of({failed}));
  EXPECT_EQ(Hash_of({none}), Hash_of({released}));
  EXPECT_NE(Hash_of({none}), Hash_of({A_draw()}));
}

using DrawRecordHashKitTest = HeadlessKitTest;

// The meter's text is left out whatever its value; the same text in another font, even one made
// alike, counts. Each pass's record is cleared once hashed.
TEST_F(DrawRecordHashKitTest, TheFpsMeterIsLeftOutAndEachPassClearsTheRecord) {
  Fps_main& fps = Fps_main::Get_instance();
  const int kept_font = fps.font;
  fps.font = CreateFontToHandle(L"MS UI Gothic", 16, 7, kFontAntialiasEdge);
  const int other_font = CreateFontToHandle(L"MS UI Gothic", 16, 7, kFontAntialiasEdge);
  ASSERT_GT(fps.font, 0);
  ASSERT_GT(other_font, 0);
  headless::RecordDraws(true);
  const auto pass_hash = [](const std::function<void()>& draw) {
    Draw_record_hash h;
    DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
    draw();
    h.Take_pass();
    EXPECT_TRUE(headless::DrawCalls().empty());
    return h.value();
  };
  const uint64_t no_meter = pass_hash([] {});
  EXPECT_EQ(pass_hash([&] { DrawFormattedTextWithFont(540, 460, 0xFFFFFF, fps.font, L"%4.2ffps", 59.94); }), no_meter);
  EXPECT_EQ(pass_hash([&] { DrawFormattedTextWithFont(20, 20, 0xFFFFFF, fps.font, L"%4.2f", 61.0); }), no_meter)
      << "moved and reworded";
  EXPECT_NE(pass_hash([&] { DrawFormattedTextWithFont(540, 460, 0xFFFFFF, other_font, L"%4.2ffps", 59.94); }),
            no_meter);
  ReleaseKitHandle(fps.font);
  ReleaseKitHandle(other_font);
  fps.font = kept_font;
}

// The recorder is the playback's own: off until switched on, and apart from the call log.
TEST_F(DrawRecordHashKitTest, TheDrawRecorderIsOffUntilSwitchedOnAndApartFromTheCallLog) {
  DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_TRUE(headless::DrawCalls().empty());
  headless::RecordDraws(true);
  headless::LogCalls(false);
  DrawRectangle(0, 0, 10, 10, 0xFFFFFF, 1);
  EXPECT_EQ(headless::DrawCalls().size(), 1u);
}

}  // namespace
