// Image handles, loading and recording on the headless backend.
#include <gtest/gtest.h>

#include "platform/drawing.h"
#include "platform/drawing_images.h"
#include "platform/image_decode.h"
#include "platform/render_device.h"
#include "platform/window.h"
#include "platform/drawing_test_files.h"
#include "support/kit_fixture.h"

namespace {

class DrawingHeadlessTest : public HeadlessKitTest {
 protected:
  // Writes a w by h PNG of one colour into the temporary folder and returns its path; the default
  // colour is opaque white.
  std::string WritePng(const std::string& name, int w, int h, uint32_t colour = 0xFFFFFFFF) {
    return dir_.Write(name, EncodePng(w, h, PixelsOf(w, h, [colour](int, int) { return colour; })));
  }
  TempDir dir_;
};

TEST_F(DrawingHeadlessTest, ReleasingEveryKindOfImageLeavesNoTextureAlive) {
  const int image = LoadImageHandle(WritePng("a.png", 30, 20));
  ASSERT_GT(image, 0);
  int w = 0, h = 0;
  EXPECT_EQ(GetImageSize(image, &w, &h), 0);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 20);
  int cells[6];
  // A 48 by 32 picture is cut into 6 cells, 3 across and 2 down, each 16 by 16: exactly 3 x 16
  // wide and 2 x 16 high.
  ASSERT_EQ(LoadImageStrip(WritePng("s.png", 48, 32), 6, 3, 2, 16, 16, cells), 0);
  const int drawable = MakeDrawableImage(64, 48, 0);
  const int sub = MakeSubImageHandle(8, 8, 16, 16, drawable);
  const int mask = LoadWipeMaskImage(dir_.Write("m.bmp", EncodeGreyBmp(4, 4, std::vector<uint8_t>(16, 9))));
  ASSERT_GT(sub, 0);
  ASSERT_GT(mask, 0);
  // The four textures are the picture, the strip's shared one, the drawable image and the mask.
  EXPECT_EQ(LiveTextureCount(), 4) << "strip cells share one texture, the sub-image its parent's";

  // Releasing the drawable image keeps its texture while the sub-image cut from it lives, and the
  // sub-image can still be sized and drawn.
  EXPECT_EQ(ReleaseImageHandle(drawable), 0);
  EXPECT_EQ(LiveTextureCount(), 4) << "the sub-image keeps its parent's texture";
  EXPECT_EQ(GetImageSize(sub, &w, &h), 0);
  EXPECT_EQ(DrawImageAt(0, 0, sub, 1), 0);
  for (int cell : cells) EXPECT_EQ(ReleaseImageHandle(cell), 0);
  for (int handle : {image, sub, mask}) EXPECT_EQ(ReleaseImageHandle(handle), 0);
  EXPECT_EQ(LiveTextureCount(), 0);
  EXPECT_EQ(ImageTable().Live(), 0);
  // A handle that was already released is refused with -1.
  EXPECT_EQ(ReleaseImageHandle(image), -1);
}

TEST_F(DrawingHeadlessTest, ShutdownFreesImagesStillAlive) {
  ASSERT_GT(LoadImageHandle(WritePng("a.png", 4, 4)), 0);
  ASSERT_GT(MakeDrawableImage(8, 8, 0), 0);
  // Shutdown frees the picture and the drawable image still alive, both as table entries and as
  // textures.
  ShutdownKit();
  EXPECT_EQ(ImageTable().Live(), 0);
  EXPECT_EQ(LiveTextureCount(), 0);
  ASSERT_EQ(StartupKit(), 0);  // for the fixture's tear-down
}

TEST_F(DrawingHeadlessTest, BadLoadsFailAndInertHandlesDoNothing) {
  EXPECT_EQ(LoadImageHandle(dir_.File("missing.png")), -1);
  EXPECT_EQ(LoadImageHandle(dir_.Write("junk.png", {1, 2, 3, 4, 5, 6, 7, 8, 9})), -1);
  int cells[4] = {7, 7, 7, 7};
  // A 16 by 16 picture cannot hold a 2 by 2 grid of 16 by 16 cells, which needs 32 by 32; every
  // cell is set to -1 when the load fails.
  EXPECT_EQ(LoadImageStrip(WritePng("small.png", 16, 16), 4, 2, 2, 16, 16, cells), -1)
      << "a picture smaller than its grid";
  for (int cell : cells) EXPECT_EQ(cell, -1);
  // A PNG under a .bmp name is refused by the wipe mask loader.
  EXPECT_EQ(LoadWipeMaskImage(WritePng("not_a_bmp.bmp", 4, 4)), -1);
  EXPECT_EQ(LiveTextureCount(), 0);
  EXPECT_EQ(ImageTable().Live(), 0);

  // Handles 0 and -1 make every drawing and image call return -1.
  for (int handle : {0, -1}) {
    EXPECT_EQ(ReleaseImageHandle(handle), -1);
    EXPECT_EQ(DrawImageAt(0, 0, handle, 1), -1);
    EXPECT_EQ(DrawImageRotatedF(1, 1, 1, 0, handle, 1), -1);
    EXPECT_EQ(DrawImageStretched(0, 0, 9, 9, handle, 1), -1);
    EXPECT_EQ(MakeSubImageHandle(0, 0, 1, 1, handle), -1);
    EXPECT_EQ(CaptureDrawTarget(0, 0, 10, 10, handle), -1);
    EXPECT_EQ(ApplyImageFilter(handle, kImageFilterGauss, 8, 10), -1);
    EXPECT_EQ(DrawImageThroughWipeMask(0, 0, handle, handle, 0, 55), -1);
  }
  // Neither a zero width nor a width of 100000 makes a drawable image.
  EXPECT_EQ(MakeDrawableImage(0, 10, 0), -1);
  EXPECT_EQ(MakeDrawableImage(100000, 10, 0), -1);
}

TEST_F(DrawingHeadlessTest, SubImagesAreCutToTheirSource) {
  const int capture = MakeDrawableImage(384, 448, 0);
  // The bomb's last column and row of 20x20 tiles reach past a 384x448 field.
  const int edge = MakeSubImageHandle(380, 440, 20, 20, capture);
  int w = 0, h = 0;
  ASSERT_EQ(GetImageSize(edge, &w, &h), 0);
  EXPECT_EQ(w, 4);
  EXPECT_EQ(h, 8);
  // A start at x 384 lies wholly outside and a zero width is empty, so both are refused.
  EXPECT_EQ(MakeSubImageHandle(384, 0, 20, 20, capture), -1);
  EXPECT_EQ(MakeSubImageHandle(0, 0, 0, 20, capture), -1);
  const int inner = MakeSubImageHandle(10, 10, 100, 100, capture);
  const int nested = MakeSubImageHandle(5, 6, 10, 10, inner);
  // A sub-image of a sub-image keeps its offset in the first source: 10 + 5 = 15 and 10 + 6 = 16.
  EXPECT_EQ(ImageTable().Get(nested)->x, 15);
  EXPECT_EQ(ImageTable().Get(nested)->y, 16);
}

TEST_F(DrawingHeadlessTest, BackgroundLoadsDrawNothingUntilDoneAndMissingFilesFailAtOnce) {
  const std::string path = WritePng("a.png", 8, 8);
  // Loads stay pending until CompleteLoads, so the state between a load's start and its end can be
  // checked.
  headless::HoldLoads(true);
  SetAsyncLoading(1);
  // A missing file fails at once, even with asynchronous loading on, and leaves no pending load.
  EXPECT_EQ(LoadImageHandle(dir_.File("missing.png")), -1);
  int cells[2];
  const int image = LoadImageHandle(path);
  ASSERT_GT(image, 0);
  ASSERT_EQ(LoadImageStrip(path, 2, 2, 1, 4, 8, cells), 0);
  const int released_early = LoadImageHandle(path);
  // The three pending loads are the picture, the strip's single load and the one about to be
  // released.
  EXPECT_EQ(PendingAsyncLoads(), 3);
  // Until their load completes, drawing the picture or a strip cell and cutting a part from the
  // picture all return -1.
  EXPECT_EQ(DrawImageAt(0, 0, image, 1), -1);
  EXPECT_EQ(DrawImageRotatedF(5, 5, 1, 0, cells[1], 1), -1);
  EXPECT_EQ(MakeSubImageHandle(0, 0, 2, 2, image), -1);
  EXPECT_EQ(ReleaseImageHandle(released_early), 0);
  headless::CompleteLoads();
  EXPECT_EQ(PendingAsyncLoads(), 0);
  EXPECT_EQ(DrawImageAt(0, 0, image, 1), 0);
  EXPECT_EQ(DrawImageRotatedF(5, 5, 1, 0, cells[1], 1), 0);
  EXPECT_EQ(LiveTextureCount(), 2) << "the load released while pending made no texture";
  // Turns asynchronous loading off again.
  SetAsyncLoading(0);
}

TEST_F(DrawingHeadlessTest, DrawsAreRecordedInOrderWithTheClampedStateInForce) {
  const int image = MakeDrawableImage(16, 16, 0);
  headless::RecordDraws(true);
  // State out of range is clamped before it is recorded: blend parameter 305 is kept as 255 and
  // -45 as 0, and tint -5 and 355 as 0 and 255.
  SetBlendState(kBlendAdd, 305);
  SetDrawTint(-5, 128, 355);
  SetClipRect(32, 16, 416, 464);
  DrawImageRotatedF(100.5f, 50.25f, -1.0, 0.5, image, 1);
  SetBlendState(kBlendAlpha, -45);
  DrawRectangle(9, 459, 21, 201, MakeColorValue(255, 0, 0), 1);
  DrawCircleShape(5, 5, -3, 0, 1);
  const auto& calls = headless::DrawCalls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, "DrawImageRotatedF");
  EXPECT_EQ(calls[0].handle, image);
  // The handle is recorded apart from the arguments, and the arguments end with an added 0.
  EXPECT_EQ(calls[0].args, (std::vector<double>{100.5, 50.25, -1.0, 0.5, 1, 0}));
  EXPECT_EQ(calls[0].blend_mode, kBlendAdd);
  EXPECT_EQ(calls[0].blend_param, 255);
  EXPECT_EQ(std::vector<int>(calls[0].tint, calls[0].tint + 3), (std::vector<int>{0, 128, 255}));
  EXPECT_EQ(std::vector<int>(calls[0].clip, calls[0].clip + 4), (std::vector<int>{32, 16, 416, 464}));
  EXPECT_EQ(calls[1].op, "DrawRectangle");
  EXPECT_EQ(calls[1].blend_param, 0);
  // MakeColorValue(255, 0, 0) is recorded as 0xFF0000, with red in the highest of its three bytes.
  EXPECT_EQ(calls[1].args[4], 0xFF0000);
  // A circle with a negative radius is still recorded.
  EXPECT_EQ(calls[2].op, "DrawCircleShape");
}

TEST_F(DrawingHeadlessTest, ReadingTheTargetWhileRasterisingIsSkippedIsAFaultOnOneLine) {
  const int image = MakeDrawableImage(16, 16, 0);
  const std::wstring fault = L"while rasterising is skipped";
  headless::RecordDraws(true);
  CaptureDrawTarget(0, 0, 16, 16, image);
  PresentFrame();
  EXPECT_EQ(DebugLinesWith(fault), 0) << "nothing skipped";
  // With rasterising skipped, each read of the target, by a capture or by a present, logs one
  // fault line.
  SetRasterisingSkipped(true, 32, 16, 416, 464);
  CaptureDrawTarget(0, 0, 16, 16, image);
  EXPECT_EQ(DebugLinesWith(L"CaptureDrawTarget : the target is read while rasterising is skipped"), 1);
  PresentFrame();
  EXPECT_EQ(DebugLinesWith(L"PresentFrame : the target is read"), 1);
  SetRasterisingSkipped(false);
  CaptureDrawTarget(0, 0, 16, 16, image);
  EXPECT_EQ(DebugLinesWith(fault), 2) << "no more once the skip is off";
  headless::ClearDebugLines();  // the faults above are made on purpose; the fixture fails on any left
  // The switch itself is not a recorded draw: the recorded runs are the same with it or without.
  ASSERT_EQ(headless::DrawCalls().size(), 3u);
  for (const auto& call : headless::DrawCalls()) EXPECT_EQ(call.op, "CaptureDrawTarget");
}

TEST_F(DrawingHeadlessTest, EachRecordedDrawKeepsTheSamplingInForce) {
  const int image = MakeDrawableImage(16, 16, 0);
  headless::RecordDraws(true);
  SetSamplingMode(kSampleNearest);
  DrawImageRotatedF(10, 10, 1.0, 0, image, 1);
  SetSamplingMode(kSampleBilinear);
  DrawImageRotatedF(10, 10, 1.0, 0, image, 1);
  const auto& calls = headless::DrawCalls();
  ASSERT_EQ(calls.size(), 2u);
  // Each record holds the sampling mode set when that draw was made, not the mode in force at the
  // end.
  EXPECT_EQ(calls[0].sampling, kSampleNearest);
  EXPECT_EQ(calls[1].sampling, kSampleBilinear);
}

// A triangle strip's record holds its vertices as drawn, not only their count.
TEST_F(DrawingHeadlessTest, AStripIsRecordedWithItsVertices) {
  const int image = MakeDrawableImage(16, 16, 0);
  Vertex2D strip[3];
  for (int i = 0; i < 3; ++i) {
    strip[i].x = 10.5f + i;
    strip[i].y = 20.25f * i;
    strip[i].u = i * 0.5f;
    strip[i].v = 1 - i * 0.5f;
    strip[i].r = static_cast<uint8_t>(10 * i);
    strip[i].a = static_cast<uint8_t>(200 + i);
  }
  headless::RecordDraws(true);
  ASSERT_EQ(DrawPrimitiveList(strip, 3, kPrimitiveTriangleStrip, image, 1), 0);
  const auto& calls = headless::DrawCalls();
  ASSERT_EQ(calls.size(), 1u);
  // The arguments are the vertex count, the primitive kind and the call's last argument, 1.
  EXPECT_EQ(calls[0].args, (std::vector<double>{3, kPrimitiveTriangleStrip, 1}));
  // Each vertex is recorded as x, y, u, v, r, g, b, a; g and b, never set here, come out as 255.
  const std::vector<float> want = {10.5f, 0,      0,   1,   0,   255, 255, 200,  //
                                   11.5f, 20.25f, 0.5f, 0.5f, 10, 255, 255, 201,  //
                                   12.5f, 40.5f,  1,   0,   20,  255, 255, 202};
  EXPECT_EQ(calls[0].vertices, want);
}

}  // namespace
