// The headless draw record names each handle by what it was made from: a handle's number depends
// on what the process made and released before, so a record compared across runs needs the name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_test_files.h"
#include "platform/drawing_3d.h"
#include "platform/text.h"
#include "support/kit_fixture.h"

namespace {

class HandleNamesTest : public HeadlessKitTest {
 protected:
  std::string WritePng(const std::string& name, int w, int h) {
    return dir_.Write(name, EncodePng(w, h, PixelsOf(w, h, [](int, int) { return 0xFFFFFFFFu; })));
  }
  // The name the one draw recorded since the last call gave its handle.
  static std::string Drawn_name() {
    const auto& calls = headless::DrawCalls();
    const std::string name = calls.size() == 1 ? std::string(calls[0].name) : "(" + std::to_string(calls.size()) + " draws)";
    headless::ClearDrawCalls();
    return name;
  }
  TempDir dir_;
};

TEST_F(HandleNamesTest, EachDrawNamesWhatItsHandleWasMadeFrom) {
  const std::string picture_file = WritePng("picture.png", 30, 20), strip_file = WritePng("strip.png", 48, 32);
  const int picture = LoadImageHandle(picture_file);
  int cells[6];
  ASSERT_EQ(LoadImageStrip(strip_file, 6, 3, 2, 16, 16, cells), 0);
  const int part_of_cell = MakeSubImageHandle(2, 3, 8, 20, cells[4]);  // cut off at the cell's bottom
  const int drawable = MakeDrawableImage(64, 48, 0, "pause field");
  // Pictures of one size are told apart by what made them and by their alpha.
  const int other_drawable = MakeDrawableImage(64, 48, 0, "zoom");
  const int drawable_with_alpha = MakeDrawableImage(64, 48, 1, "pause field");
  const int unnamed_drawable = MakeDrawableImage(64, 48, 0);
  const int part_of_drawable = MakeSubImageHandle(8, 8, 16, 16, drawable);
  const std::string mask_file = dir_.Write("mask.bmp", EncodeGreyBmp(4, 4, std::vector<uint8_t>(16, 9)));
  const int mask = LoadWipeMaskImage(mask_file);
  const int font = CreateFontToHandle(L"MS UI Gothic", 16, 7, kFontAntialiasEdge);
  const int thin_font = CreateFontToHandle(L"MS UI Gothic", 16, 2, kFontNormal);
  model_writer::Object plate;
  model_writer::AddPlateXZ(plate, 256, 256);
  const std::string model_text = model_writer::Write(model_writer::Single("", plate));
  const std::string model_file = dir_.Write("m.mqo", std::vector<uint8_t>(model_text.begin(), model_text.end()));
  const int model = LoadModelHandle(model_file);
  for (int h : {picture, cells[4], part_of_cell, drawable, other_drawable, drawable_with_alpha, unnamed_drawable,
                part_of_drawable, mask, font, thin_font, model})
    ASSERT_GT(h, 0);

  headless::RecordDraws(true);
  DrawImageAt(0, 0, picture, 1);
  EXPECT_EQ(Drawn_name(), picture_file);
  DrawImageRotatedF(0, 0, 1, 0, cells[4], 1);
  EXPECT_EQ(Drawn_name(), strip_file + " [16,16 16x16]");
  DrawImageAt(0, 0, part_of_cell, 1);
  EXPECT_EQ(Drawn_name(), strip_file + " [16,16 16x16] [2,3 8x13]");
  ApplyImageFilter(drawable, kImageFilterGauss, 5, 38);
  EXPECT_EQ(Drawn_name(), "drawable pause field 64x48");
  CaptureDrawTarget(0, 0, 64, 48, other_drawable);
  EXPECT_EQ(Drawn_name(), "drawable zoom 64x48");
  DrawImageAt(0, 0, drawable_with_alpha, 1);
  EXPECT_EQ(Drawn_name(), "drawable pause field 64x48 with alpha");
  DrawImageAt(0, 0, unnamed_drawable, 1);
  EXPECT_EQ(Drawn_name(), "drawable 64x48");
  DrawImageStretched(0, 0, 8, 8, part_of_drawable, 1);
  EXPECT_EQ(Drawn_name(), "drawable pause field 64x48 [8,8 16x16]");
  DrawTextWithFont(0, 0, 0xFFFFFF, font, L"x");
  EXPECT_EQ(Drawn_name(), "MS UI Gothic size 16 thickness 7 type 3 edge 1");
  DrawFormattedTextWithFont(0, 0, 0xFFFFFF, thin_font, L"%d", 1);
  EXPECT_EQ(Drawn_name(), "MS UI Gothic size 16 thickness 2 type 0 edge 0");
  SetModelPosition(model, {1, 2, 3});
  EXPECT_EQ(Drawn_name(), model_file);
  DrawModelHandle(model);
  EXPECT_EQ(Drawn_name(), model_file);

  // The wipe mask's draw names both its picture and its mask, whose handle is an argument.
  DrawImageThroughWipeMask(0, 0, picture, mask, 100, 55);
  ASSERT_EQ(headless::DrawCalls().size(), 1u);
  EXPECT_EQ(headless::DrawCalls()[0].args[2], mask);
  const std::vector<std::pair<size_t, std::string_view>> mask_name = {{2, mask_file}};
  EXPECT_EQ(headless::DrawCalls()[0].named_args, mask_name);
  EXPECT_EQ(Drawn_name(), picture_file);

  // No handle, and one released, name nothing.
  ReleaseImageHandle(picture);
  DrawImageAt(0, 0, picture, 1);
  EXPECT_EQ(Drawn_name(), "");
  DrawRectangle(0, 0, 4, 4, 0, 1);
  EXPECT_EQ(Drawn_name(), "");
  // A part outlives its source's handle, and keeps its name.
  ReleaseImageHandle(drawable);
  DrawImageAt(0, 0, part_of_drawable, 1);
  EXPECT_EQ(Drawn_name(), "drawable pause field 64x48 [8,8 16x16]");
}

}  // namespace
