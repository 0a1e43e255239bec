// Pixel tests of text on the OpenGL device: fonts are drawn into the 640x480 target and read back.
// They run on SDL's offscreen video driver (Mesa), and skip where no GL 3.3 context can be made.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/drawing.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/render_device.h"
#include "platform/sdl/gl_target.h"
#include "platform/text.h"
#include "platform/text_debug_overlay.h"
#include "platform/window.h"
#include "support/gl_pixel_test.h"

namespace {

using Rgb = std::array<int, 3>;
const int kWhite = MakeColorValue(255, 255, 255);

// The whole target, read back once, with the box of every pixel that differs from the background.
struct Picture {
  std::vector<uint8_t> rgba;
  Rgb background{0, 0, 0};

  Rgb At(int x, int y) const {
    const size_t i = (size_t(y) * kScreenWidth + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2]};
  }
  bool Inked(int x, int y) const {
    const Rgb p = At(x, y);
    for (int c = 0; c < 3; ++c)
      if (std::abs(p[c] - background[c]) > 8) return true;
    return false;
  }
  int InkCount() const {
    int n = 0;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) n += Inked(x, y);
    return n;
  }
  // Inked box, right and bottom exclusive; left >= right when nothing is inked.
  struct Box {
    int left = kScreenWidth, top = kScreenHeight, right = 0, bottom = 0;
  };
  Box InkBox(int y0 = 0, int y1 = kScreenHeight) const {
    Box b;
    for (int y = y0; y < y1; ++y)
      for (int x = 0; x < kScreenWidth; ++x)
        if (Inked(x, y)) {
          b.left = std::min(b.left, x);
          b.right = std::max(b.right, x + 1);
          b.top = std::min(b.top, y);
          b.bottom = std::max(b.bottom, y + 1);
        }
    return b;
  }
};

class TextPixelTest : public GlPixelTest {
 protected:
  void SetUp() override {
    GlPixelTest::SetUp();
    if (IsSkipped()) return;
    Fill({0, 0, 0});
  }

  // Paints the whole target and puts the drawing state back to the game's usual one.
  void Fill(const Rgb& c) {
    SetClipRect(0, 0, kScreenWidth, kScreenHeight);
    SetDrawTint(255, 255, 255);
    SetBlendState(kBlendNone, 0);
    DrawRectangle(0, 0, kScreenWidth, kScreenHeight, MakeColorValue(c[0], c[1], c[2]), 1);
    background_ = c;
  }
  Picture Read() const {
    Picture p;
    p.background = background_;
    EXPECT_TRUE(ReadTargetPixels(0, 0, kScreenWidth, kScreenHeight, p.rgba));
    if (p.rgba.size() != size_t(kScreenWidth) * kScreenHeight * 4) p.rgba.assign(size_t(kScreenWidth) * kScreenHeight * 4, 0);
    return p;
  }
  static void ExpectNear(const Rgb& got, const Rgb& want, int tolerance, const std::string& where) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(got[c], want[c], tolerance) << where << " channel " << c;
  }

  Rgb background_{0, 0, 0};
};

TEST_F(TextPixelTest, EveryNamedFaceDrawsJapanese) {
  const std::wstring text = L"ゲームを終了します★ＭＡＸ";
  auto draw_with = [&](const std::wstring& face) {
    Fill({0, 0, 0});
    const int font = CreateFontToHandle(face, 24, 6, kFontAntialias);
    EXPECT_GT(font, 0) << NarrowToUtf8(face);
    EXPECT_EQ(DrawTextWithFont(20, 30, kWhite, font, text), 0);
    ReleaseKitHandle(font);
    return Read();
  };
  const Picture default_face = draw_with(L"");
  for (const wchar_t* face : {L"MS UI Gothic", L"ＭＳ 明朝", L"HGPｺﾞｼｯｸE", L"メイリオ", L"No Such Face 12"}) {
    const Picture p = draw_with(face);
    const Picture::Box box = p.InkBox();
    // Thirteen full-width characters of 24 px: ink across most of that, and a good deal of it.
    EXPECT_GT(box.right - box.left, 24 * 11) << NarrowToUtf8(face);
    EXPECT_GT(p.InkCount(), 13 * 40) << NarrowToUtf8(face);
    EXPECT_GE(box.top, 30 - 1) << NarrowToUtf8(face);
    EXPECT_LE(box.bottom, 30 + 40) << NarrowToUtf8(face);
    if (std::wstring(face) == L"No Such Face 12") {
      EXPECT_TRUE(p.rgba == default_face.rgba) << "a missing face draws as the default face";
    }
    if (std::wstring(face) == L"ＭＳ 明朝") {
      EXPECT_FALSE(p.rgba == default_face.rgba) << "the mincho face is not the gothic one";
    }
  }

  // The default font's operations draw Japanese too.
  for (int op = 0; op < 3; ++op) {
    Fill({0, 0, 0});
    if (op == 0) {
      DrawTextLine(10, 10, L"ゲームを終了します", kWhite, 0);
    } else if (op == 1) {
      DrawFormattedText(10, 10, kWhite, L"%s%d", L"残り", 3);
    } else {
      DrawPlainText(10, 10, kWhite, L"戻る");
    }
    EXPECT_GT(Read().InkCount(), 2 * 30) << "default font op " << op;
  }
}

TEST_F(TextPixelTest, TheMeasuredWidthSpansTheDrawnPixels) {
  struct Case {
    const wchar_t* face;
    int size, thickness, type, edge;
    std::wstring text;
  };
  const Case cases[] = {
      {L"MS UI Gothic", 24, 6, kFontAntialias, -1, L"ゲームを終了します"},
      {L"ＭＳ 明朝", 40, 9, kFontAntialiasEdge, 2, L"弾幕の名前"},
      {L"HGPｺﾞｼｯｸE", 13, 6, kFontNormal, -1, L"HIGH SCORE 0123456789"},
      {L"メイリオ", 32, 4, kFontAntialiasEdge, -1, L"ＭＡＸ"},
      {L"", 20, 6, kFontAntialias, -1, L"Total\t\t= +1200"},
      {L"", 20, 6, kFontAntialias, -1, L"短い\nもっと長い二行目の文"},
  };
  for (const Case& c : cases) {
    const std::string where = NarrowToUtf8(c.face) + " " + std::to_string(c.size) + " " + NarrowToUtf8(c.text);
    const int font = CreateFontToHandle(c.face, c.size, c.thickness, c.type, -1, c.edge);
    ASSERT_GT(font, 0) << where;
    const int width = MeasureTextWithFont(font, c.text);
    EXPECT_EQ(MeasureFormattedTextWithFont(font, L"%s", c.text.c_str()), width) << where;
    Fill({0, 0, 0});
    DrawTextWithFont(100, 60, kWhite, font, c.text);
    const Picture::Box box = Read().InkBox();
    // Side bearings leave a pixel or two; an edge reaches out by its size.
    const int edge = c.type == kFontAntialiasEdge ? std::max(1, c.edge) : 0;
    EXPECT_NEAR(box.left, 100, 2 + edge) << where;
    EXPECT_NEAR(box.right, 100 + width, 2 + edge) << where;
    ReleaseKitHandle(font);
  }
  // The default font's measure and draw agree in the same way.
  Fill({0, 0, 0});
  DrawFormattedText(100, 60, kWhite, L"Total\t= +%d", 1200);
  const Picture::Box box = Read().InkBox();
  EXPECT_NEAR(box.right, 100 + MeasureFormattedText(L"Total\t= +%d", 1200), 3);
}

TEST_F(TextPixelTest, TintAndBlendApplyToText) {
  const int font = CreateFontToHandle(L"", 48, 6, kFontAntialias);
  ASSERT_GT(font, 0);
  const std::wstring block = L"■";
  // Where the block lands, from one plain draw.
  Fill({0, 0, 0});
  DrawTextWithFont(100, 100, kWhite, font, block);
  const Picture::Box box = Read().InkBox();
  ASSERT_GT(box.right - box.left, 20);
  const int mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;

  struct Case {
    Rgb colour, tint;
    int mode, param;
    Rgb want;  // over grey 100
  };
  const Case cases[] = {
      {{255, 255, 255}, {255, 255, 255}, kBlendNone, 0, {255, 255, 255}},
      {{255, 255, 255}, {226, 212, 183}, kBlendNone, 0, {226, 212, 183}},  // the board's tinted stars
      {{255, 255, 0}, {128, 255, 255}, kBlendNone, 0, {128, 255, 0}},      // colour times tint
      {{255, 255, 255}, {300, -5, 255}, kBlendNone, 0, {255, 0, 255}},     // tint clamped
      {{255, 255, 255}, {255, 255, 255}, kBlendAlpha, 128, {178, 178, 178}},
      {{255, 0, 0}, {255, 255, 255}, kBlendAlpha, 305, {255, 0, 0}},       // clamped to 255
      {{255, 255, 255}, {255, 255, 255}, kBlendAlpha, -45, {100, 100, 100}},  // clamped to 0
      {{0, 0, 255}, {255, 255, 255}, kBlendAdd, 128, {100, 100, 228}},
      {{255, 255, 255}, {255, 0, 0}, kBlendAdd, 255, {255, 100, 100}},
  };
  for (const Case& c : cases) {
    Fill({100, 100, 100});
    SetDrawTint(c.tint[0], c.tint[1], c.tint[2]);
    SetBlendState(c.mode, c.param);
    DrawTextWithFont(100, 100, MakeColorValue(c.colour[0], c.colour[1], c.colour[2]), font, block);
    const Picture p = Read();
    const std::string where = "mode " + std::to_string(c.mode) + " param " + std::to_string(c.param) + " tint " +
                              std::to_string(c.tint[0]) + "," + std::to_string(c.tint[1]) + "," +
                              std::to_string(c.tint[2]);
    ExpectNear(p.At(mx, my), c.want, 2, where);
    ExpectNear(p.At(box.left - 3, my), {100, 100, 100}, 0, where + " beside the glyph");
  }

  // The clip cuts a glyph in two (right and bottom exclusive).
  Fill({0, 0, 0});
  SetClipRect(0, 0, mx, my);
  DrawTextWithFont(100, 100, kWhite, font, block);
  SetClipRect(0, 0, kScreenWidth, kScreenHeight);
  const Picture clipped = Read();
  ExpectNear(clipped.At(mx - 1, my - 1), {255, 255, 255}, 2, "inside the clip");
  ExpectNear(clipped.At(mx, my - 1), {0, 0, 0}, 0, "right of the clip");
  ExpectNear(clipped.At(mx - 1, my), {0, 0, 0}, 0, "below the clip");
  const Picture::Box kept = clipped.InkBox();
  EXPECT_LE(kept.right, mx);
  EXPECT_LE(kept.bottom, my);
  ReleaseKitHandle(font);
}

// Walks from the glyph's middle outward until the background and returns the darkest pixel passed.
Rgb DarkestOnTheWayOut(const Picture& p, int x, int y, int dx, int dy) {
  Rgb darkest{255, 255, 255};
  for (int steps = 0; steps < 60 && p.Inked(x, y); ++steps, x += dx, y += dy) {
    const Rgb c = p.At(x, y);
    if (c[0] + c[1] + c[2] < darkest[0] + darkest[1] + darkest[2]) darkest = c;
  }
  return darkest;
}

TEST_F(TextPixelTest, AnEdgedFontDrawsABlackEdgeAroundWhiteText) {
  const std::wstring block = L"■";
  struct Case {
    const char* name;
    int type, edge_size;
    bool default_font;  // DrawTextLine with an edge colour, else DrawFormattedTextWithFont
    Rgb edge;           // darkest colour between the body and the background (none: nothing darker than it)
  };
  const Case cases[] = {
      {"type 3, edge 2", kFontAntialiasEdge, 2, false, {0, 0, 0}},
      {"type 3, edge 1", kFontAntialiasEdge, 1, false, {0, 0, 0}},
      {"type 3, default edge", kFontAntialiasEdge, -1, false, {0, 0, 0}},
      {"type 2 has no edge", kFontAntialias, -1, false, {}},
      {"default font, red edge", kFontAntialiasEdge, 1, true, {255, 0, 0}},
  };
  for (const Case& c : cases) {
    Fill({160, 160, 160});
    int font = -1;
    if (c.default_font) {
      DrawTextLine(100, 100, block, kWhite, MakeColorValue(255, 0, 0));
    } else {
      font = CreateFontToHandle(L"", 48, 6, c.type, -1, c.edge_size);
      DrawFormattedTextWithFont(100, 100, kWhite, font, L"%s", block.c_str());
    }
    const Picture p = Read();
    const Picture::Box box = p.InkBox();
    ASSERT_GT(box.right - box.left, 4) << c.name;
    const int mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
    ExpectNear(p.At(mx, my), {255, 255, 255}, 2, std::string(c.name) + " white body");
    const int directions[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& d : directions) {
      const std::string where = std::string(c.name) + " going " + std::to_string(d[0]) + "," + std::to_string(d[1]);
      const Rgb darkest = DarkestOnTheWayOut(p, mx, my, d[0], d[1]);
      if (c.type == kFontAntialias) {
        for (int ch = 0; ch < 3; ++ch) EXPECT_GE(darkest[ch], 160 - 2) << where;
      } else {
        // An antialiased one-pixel edge shares its pixels with the body and the background.
        ExpectNear(darkest, c.edge, c.edge_size == 2 ? 10 : 45, where);
      }
    }
    ReleaseKitHandle(font);
  }
}

TEST_F(TextPixelTest, TheDebugOverlayDrawsItsLinesAndLeavesTheGamesState) {
  // The game has left a clip in the bottom-right corner, a blue tint and a half alpha blend.
  Fill({0, 0, 0});
  SetClipRect(600, 440, 640, 480);
  SetDrawTint(0, 0, 255);
  SetBlendState(kBlendAlpha, 128);
  DrawDebugOverlay({L"read_error(デバッグ表示の長い一行目)", L"x", L""});

  const DrawState& state = CurrentDrawState();
  EXPECT_EQ(state.blend_mode, kBlendAlpha);
  EXPECT_EQ(state.blend_param, 128);
  EXPECT_EQ((std::array<int, 3>{state.tint[0], state.tint[1], state.tint[2]}), (std::array<int, 3>{0, 0, 255}));
  EXPECT_EQ((std::array<int, 4>{state.clip[0], state.clip[1], state.clip[2], state.clip[3]}),
            (std::array<int, 4>{600, 440, 640, 480}));
  // The game's state still draws as it was: clipped, tinted and blended.
  DrawRectangle(0, 0, kScreenWidth, kScreenHeight, kWhite, 1);

  const Picture p = Read();
  ExpectNear(p.At(620, 460), {0, 0, 128}, 2, "the game's draw after the overlay");
  ExpectNear(p.At(300, 300), {0, 0, 0}, 0, "outside the game's clip");

  // Two rows of text from the top-left, white (untinted, unblended), one under the other.
  const Picture::Box all = p.InkBox(0, 200);
  ASSERT_LT(all.left, all.right) << "the overlay drew nothing";
  EXPECT_LE(all.left, 2);
  EXPECT_LE(all.top, 4);
  int gap = -1;  // the first empty row after the first line's ink
  for (int y = all.top; y < all.bottom && gap < 0; ++y) {
    bool any = false;
    for (int x = 0; x < 400 && !any; ++x) any = p.Inked(x, y);
    if (!any) gap = y;
  }
  ASSERT_GT(gap, all.top) << "only one row of text";
  const Picture::Box first = p.InkBox(0, gap), second = p.InkBox(gap, 200);
  EXPECT_GT(first.right - first.left, 200) << "the long first line";
  ASSERT_LT(second.left, second.right) << "the second line";
  EXPECT_LT(second.right - second.left, 20) << "the short second line";
  EXPECT_LT(second.bottom, 60) << "the next row, not further";
  int brightest = 0;
  for (int y = first.top; y < first.bottom; ++y)
    for (int x = first.left; x < first.right; ++x) {
      const Rgb c = p.At(x, y);
      brightest = std::max(brightest, std::min({c[0], c[1], c[2]}));
    }
  EXPECT_GE(brightest, 250) << "white, whatever tint the game left";

  // The frame's present draws the debug text the game printed over the frame, and then puts the
  // frame back: the draw target keeps its pixels for trails and captures, which must not hold it.
  Fill({0, 0, 0});
  PrintDebugText(L"Ob_3d[%d]", 7);
  ResetGlDrawCallCount();
  ASSERT_EQ(PresentFrame(), 0);
  EXPECT_GE(GlDrawCallCount(), 2) << "the overlay's text and the frame put back";
  EXPECT_EQ(Read().InkCount(), 0) << "no debug text stays in the draw target";
}

}  // namespace
