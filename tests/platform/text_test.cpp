// Fonts and text on the headless backend: face resolution, measuring, the glyph atlases, and the
// text the operations record.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/font_atlas.h"
#include "platform/font_resolve.h"
#include "platform/headless/headless.h"
#include "platform/text.h"
#include "platform/text_internal.h"
#include "support/kit_fixture.h"

namespace {

using TextFonts = HeadlessKitTest;

// Checks face resolution and measuring together: the empty name picks the default file, the mincho
// name must pick a different one, every other listed name (the unknown one too) falls back to the
// default, and a missing name that contains 明朝 is expected to land on the mincho file.
TEST_F(TextFonts, EveryNamedFaceResolvesToAJapaneseFace) {
  const std::string gothic = ResolveFontFile(L"");
  // An empty path means no font was found, and every later comparison would be against an empty
  // string, so the test stops here.
  ASSERT_FALSE(gothic.empty()) << "no Japanese font installed (make deps)";
  const std::string mincho = ResolveFontFile(L"ＭＳ 明朝");
  EXPECT_NE(mincho, gothic);
  for (const wchar_t* face : {L"MS UI Gothic", L"HGPｺﾞｼｯｸE", L"メイリオ", L"No Such Face 12"})
    EXPECT_EQ(ResolveFontFile(face), gothic) << NarrowToUtf8(face);
  EXPECT_EQ(ResolveFontFile(L"どこにもない明朝"), mincho) << "a missing mincho face keeps a mincho look";
  for (const wchar_t* face : {L"", L"MS UI Gothic", L"ＭＳ 明朝", L"HGPｺﾞｼｯｸE", L"メイリオ", L"No Such Face"}) {
    const int font = CreateFontToHandle(face, 16, 7, kFontAntialiasEdge);
    ASSERT_GT(font, 0);
    // The string has 17 characters, so a width above 160 at size 16 needs most of them to advance
    // nearly a full em; a font that skipped the kana or symbols would fall short.
    EXPECT_GT(MeasureTextWithFont(font, L"ゲームを終了します★☆→戻終ＭＡＸ"), 16 * 10);
    ReleaseKitHandle(font);
  }
  // Each handle made in the loop is released, so the live count returns to zero; a failed ASSERT
  // in the loop leaves before this check.
  EXPECT_EQ(LiveFontHandles(), 0);
}

// An installed outline font without kana, or empty.
std::string FontWithoutJapanese() {
  // Lists outline fonts with their file and character set and keeps the first whose set lacks the
  // character tested below; the list may be null, which the loop and the cleanup both allow for.
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_CHARSET, nullptr);
  FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
  std::string found;
  for (int i = 0; fonts && i < fonts->nfont && found.empty(); ++i) {
    FcChar8* file = nullptr;
    FcCharSet* chars = nullptr;
    if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) == FcResultMatch &&
        FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &chars) == FcResultMatch && !FcCharSetHasChar(chars, 0x3042))
      found = reinterpret_cast<const char*>(file);
  }
  if (fonts) FcFontSetDestroy(fonts);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return found;
}

// Makes a fontconfig configuration holding only that one file, makes it current for a single
// resolve, then restores the saved one before any expectation runs, so a failure cannot leave
// later tests on the one-font configuration.
TEST_F(TextFonts, WithoutAJapaneseFontAFaceStillGetsAFont) {
  ASSERT_TRUE(FcInit());
  const std::string latin = FontWithoutJapanese();
  if (latin.empty()) GTEST_SKIP() << "no font without Japanese installed";
  // A machine whose only font lacks Japanese.
  FcConfig* only = FcConfigCreate();
  FcConfigBuildFonts(only);
  ASSERT_TRUE(FcConfigAppFontAddFile(only, reinterpret_cast<const FcChar8*>(latin.c_str())));
  // With a null argument this returns the current configuration with an extra reference, which
  // keeps it alive while `only` is current; the destroy after restoring drops that reference.
  FcConfig* saved = FcConfigReference(nullptr);
  FcConfigSetCurrent(only);
  const std::string file = ResolveFontFile(L"Face Of A Machine Without Japanese");
  FcConfigSetCurrent(saved);
  FcConfigDestroy(saved);
  FcConfigDestroy(only);
  EXPECT_EQ(file, latin);
  // The font it names draws the Latin text.
  const int font = CreateFontToHandle(L"Face Of A Machine Without Japanese", 16, 6, kFontAntialiasEdge);
  // The 20-character string must be wider than 80 px, about 4 px a character, so the font drew
  // Latin glyphs rather than nothing.
  EXPECT_GT(MeasureTextWithFont(font, L"read_error(Ob_3d[7])"), 16 * 5);
  ReleaseKitHandle(font);
}

// Widths of pieces add exactly, a tab moves to the next multiple of the stop, and a newline gives
// the width of the widest line.
TEST_F(TextFonts, WidthsAddUpAndTabsGoToTheNextStop) {
  const int font = CreateFontToHandle(L"MS UI Gothic", 20, 4, kFontAntialiasEdge);
  const int a = MeasureTextWithFont(font, L"Total");
  const int b = MeasureTextWithFont(font, L"= +10");
  EXPECT_EQ(MeasureTextWithFont(font, L"Total= +10"), a + b);
  // The tab stop is eight half-size cells: 8 * 20 / 2 = 80 px. If "Total" were 47 px, one tab
  // lands at (47 / 80 + 1) * 80 = 80 and three at 240; a width of exactly 80 still moves a full
  // stop, to 160.
  const int tab = 8 * 20 / 2;
  EXPECT_EQ(MeasureTextWithFont(font, L"Total\t= +10"), (a / tab + 1) * tab + b);
  EXPECT_EQ(MeasureTextWithFont(font, L"Total\t\t\t= +10"), (a / tab + 3) * tab + b);
  EXPECT_EQ(MeasureFormattedTextWithFont(font, L"%s\t= +%d", L"Total", 10), (a / tab + 1) * tab + b);
  EXPECT_EQ(MeasureTextWithFont(font, L"Total\n= +10"), std::max(a, b)) << "the widest line";
  EXPECT_EQ(MeasureTextWithFont(font, L""), 0);
  EXPECT_GT(MeasureText(L"ABC"), 0);
  EXPECT_EQ(MeasureFormattedText(L"%d", 123), MeasureText(L"123"));
  ReleaseKitHandle(font);
}

// Builds quads straight from an atlas for each of the three types and checks that the width
// returned matches MeasureWidth and that the vertices lie within that box, widened by the edge.
TEST_F(TextFonts, WhatIsDrawnSpansWhatIsMeasured) {
  const std::string file = ResolveFontFile(L"");
  for (int type : {kFontNormal, kFontAntialias, kFontAntialiasEdge}) {
    FontKey key;
    key.file = file;
    key.size = 24;
    key.type = type;
    // Only the edged type gets an edge, so the tolerances below widen only for it.
    key.edge_size = type == kFontAntialiasEdge ? 2 : 0;
    auto atlas = FontAtlas::Open(key);
    ASSERT_TRUE(atlas);
    const std::u32string text = U"ゲームAj★,";
    std::vector<Vertex2D> quads;
    const int width = atlas->BuildQuads(100, 50, text, 0xFFFFFF, 0, quads);
    EXPECT_EQ(width, atlas->MeasureWidth(text));
    ASSERT_FALSE(quads.empty());
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const Vertex2D& v : quads) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
      top = std::min(top, v.y);
      bottom = std::max(bottom, v.y);
    }
    const int edge = key.edge_size;
    EXPECT_GE(left, 100 - 2 - edge);
    EXPECT_LE(left, 104);
    EXPECT_NEAR(right, 100 + width, 3 + edge);
    EXPECT_GE(top, 50 - edge);
    // Slack of a line height, the edge on both sides and 8 px for glyphs that reach below the
    // line.
    EXPECT_LE(bottom, 50 + atlas->LineHeight() + 2 * edge + 8);
    // The glyphs' coverage is in the atlas: ink for every quad, and nothing outside the glyphs.
    int inked = 0;
    // The seven characters must put more than 24 covered atlas bytes each on average.
    for (uint8_t coverage : atlas->AtlasPixels()) inked += coverage > 0;
    EXPECT_GT(inked, 7 * 24);
    if (type == kFontNormal) {
      for (uint8_t coverage : atlas->AtlasPixels())
        ASSERT_TRUE(coverage == 0 || coverage == 255) << "plain text is not smoothed";
    }
    // Edge quads (black here) come first so that no edge covers a neighbour's body.
    const size_t edge_vertices = type == kFontAntialiasEdge ? quads.size() / 2 : 0;
    for (size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].r, i < edge_vertices ? 0 : 255) << i;
  }
}

// Control, format and zero-width characters between A and B must leave the width and the vertex
// count the same as plain "AB".
TEST_F(TextFonts, ControlCharactersTakeNoRoomAndOtherPlanesDraw) {
  FontKey key;
  key.file = ResolveFontFile(L"");
  key.size = 24;
  key.type = kFontAntialiasEdge;
  auto atlas = FontAtlas::Open(key);
  ASSERT_TRUE(atlas);
  std::vector<Vertex2D> plain, marked;
  const int width = atlas->BuildQuads(0, 0, U"AB", 0xFFFFFF, 0, plain);
  for (char32_t c : {U'\0', U'\x01', U'\x1b', U'\x7f', U'\x85', U'\xFEFF', U'\x200B'}) {
    const std::u32string text = {U'A', c, U'B'};
    marked.clear();
    EXPECT_EQ(atlas->BuildQuads(0, 0, text, 0xFFFFFF, 0, marked), width) << int(c);
    EXPECT_EQ(marked.size(), plain.size()) << int(c) << " drew something";
  }
  // A character beyond the first plane, written as a surrogate pair, is one glyph; a lone half is U+FFFD.
  EXPECT_EQ(ToCodePoints(L"\xD842\xDF9F"), U"\U00020B9F");
  EXPECT_EQ(ToCodePoints(std::wstring{L'a', wchar_t(0xDC00), L'b'}), U"a\uFFFDb");
  const int font = CreateFontToHandle(L"", 24, 6, kFontAntialiasEdge);
  // The pair and the single code point must measure the same, so pairing is done before measuring,
  // and the glyph is more than half the size wide.
  EXPECT_EQ(MeasureTextWithFont(font, L"\xD842\xDF9F"), MeasureTextWithFont(font, L"\U00020B9F"));
  EXPECT_GT(MeasureTextWithFont(font, L"\U00020B9F"), 12);
  ReleaseKitHandle(font);
}

TEST_F(TextFonts, AVeryLongLineSendsOnlyTheGlyphsOnTheScreen) {
  FontKey key;
  key.file = ResolveFontFile(L"");
  key.size = 16;
  key.type = kFontAntialiasEdge;
  auto atlas = FontAtlas::Open(key);
  ASSERT_TRUE(atlas);
  const std::u32string line(100000, U'あ');
  const int advance = atlas->MeasureWidth(U"あ");
  // Two quads (edge and body) of six vertices for each glyph across the screen, plus two partly
  // shown; with a 16 px advance that is 2 * 6 * 42 = 504.
  const size_t on_screen = 2 * 6 * (kScreenWidth / advance + 2);  // edge and body quads
  // The second start puts the line's middle at the left edge; the returned width is still the
  // whole line's, 100000 advances.
  for (int x : {0, -50000 * advance}) {
    std::vector<Vertex2D> quads;
    EXPECT_EQ(atlas->BuildQuads(x, 0, line, 0xFFFFFF, 0, quads), 100000 * advance);
    EXPECT_LE(quads.size(), on_screen) << x;
    float left = 1e9f, right = -1e9f;
    for (const Vertex2D& v : quads) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
    }
    // The vertices must also reach both sides of the screen, so the cut keeps the visible glyphs
    // rather than just dropping quads.
    EXPECT_LE(left, 2) << x;
    EXPECT_GE(right, kScreenWidth - 2) << x;
  }
  // Lines below the screen send nothing.
  std::u32string lines;
  for (int i = 0; i < 5000; ++i) lines += U"あいう\n";
  std::vector<Vertex2D> quads;
  atlas->BuildQuads(0, 0, lines, 0xFFFFFF, 0, quads);
  // Three glyphs of two six-vertex quads per line, times the rows that fit on the screen plus two.
  EXPECT_LE(quads.size(), size_t(2 * 6 * 3 * (kScreenHeight / atlas->LineHeight() + 2)));
}

TEST_F(TextFonts, MakingTheSameFontAgainKeepsOneAtlas) {
  const int before = LiveFontAtlases();
  int first = CreateFontToHandle(L"ＭＳ 明朝", 40, 9, kFontAntialiasEdge);
  // The count is read after a measure, so it covers an atlas made when the handle is created or on
  // first use.
  MeasureTextWithFont(first, L"弾幕の名前");
  EXPECT_EQ(LiveFontAtlases(), before + 1);
  for (int frame = 0; frame < 100; ++frame) {
    ReleaseKitHandle(first);
    first = CreateFontToHandle(L"ＭＳ 明朝", 40, 9, kFontAntialiasEdge);
    EXPECT_EQ(MeasureTextWithFont(first, L"弾幕の名前") > 0, true);
  }
  EXPECT_EQ(LiveFontAtlases(), before + 1);
  // Another thickness is another atlas; the same face under another name shares it.
  const int bolder = CreateFontToHandle(L"ＭＳ 明朝", 40, 2, kFontAntialiasEdge);
  EXPECT_EQ(LiveFontAtlases(), before + 2);
  const int alias = CreateFontToHandle(L"どこにもない明朝", 40, 9, kFontAntialiasEdge);
  EXPECT_EQ(LiveFontAtlases(), before + 2);
  ReleaseKitHandle(first);
  ReleaseKitHandle(bolder);
  ReleaseKitHandle(alias);
}

TEST_F(TextFonts, ABannerShrinkingEveryFrameStaysBounded) {
  // The spell-name banner: a new size every frame for 50 frames, measured each time. The second
  // round asks for the same sizes again: atlases that leaked would make 100.
  for (int round = 0; round < 2; ++round) {
    int font = -1;
    for (int frame = 0; frame < 50; ++frame) {
      ReleaseKitHandle(font);
      // Sizes run from 155 at frame 0 down to int(155 - 151.9) = 3 at frame 49.
      font = CreateFontToHandle(L"", int(155 - 3.1 * frame), 9, kFontAntialiasEdge);
      ASSERT_GT(font, 0);
      EXPECT_GT(MeasureTextWithFont(font, L"符「スペルカードの名前」"), 0);
    }
    ReleaseKitHandle(font);
  }
  // Up to 60 leaves room for atlases kept from other tests, well below the 100 two leaking rounds
  // would add.
  EXPECT_LE(LiveFontAtlases(), 60);
}

// Text given to the unformatted calls keeps its percent signs as they are; only the formatted
// calls expand their fields.
TEST_F(TextFonts, DataFileTextIsDrawnAsItStands) {
  headless::RecordDraws(true);
  const int font = CreateFontToHandle(L"", 13, 6, kFontAntialiasEdge);
  const std::wstring line = L"100%s %n %d 50%";
  EXPECT_EQ(DrawTextWithFont(10, 20, 0xFFFFFF, font, line), 0);
  EXPECT_EQ(DrawPlainText(0, 0, 0xFFFFFF, line), 0);
  EXPECT_EQ(MeasureTextWithFont(font, line), MeasureTextWithFont(font, L"100%s %n %d 50%"));
  DrawFormattedTextWithFont(5, 6, 0xC80000, font, L"＋%d", 5000);
  DrawFormattedText(0, 0, 0xFFFFFF, L"%4.2ffps %02d %09d %c %s", 59.94, 7, 1234, L'★', L"名前");
  DrawTextLine(0, 40, L"ゲームを終了します", 0xFFFFFF, 0x123456);
  const auto& calls = headless::DrawCalls();
  // Five draws are recorded; the measure in between adds none.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].op, "DrawTextWithFont");
  EXPECT_EQ(calls[0].text, line);
  EXPECT_EQ(calls[0].handle, font);
  EXPECT_EQ(calls[0].args, (std::vector<double>{10, 20, 0xFFFFFF}));
  EXPECT_EQ(calls[1].text, line);
  EXPECT_EQ(calls[2].text, L"＋5000");
  // %4.2f turns 59.94 into "59.94", %02d turns 7 into "07", and %09d pads 1234 to "000001234".
  EXPECT_EQ(calls[3].text, L"59.94fps 07 000001234 ★ 名前");
  EXPECT_EQ(calls[4].op, "DrawTextLine");
  EXPECT_EQ(calls[4].text, L"ゲームを終了します");
  EXPECT_EQ(calls[4].args, (std::vector<double>{0, 40, 0xFFFFFF, 0x123456})) << "the edge colour last";
  ReleaseKitHandle(font);
}

TEST_F(TextFonts, BadFontHandlesDrawAndMeasureNothing) {
  headless::RecordDraws(true);
  const int released = CreateFontToHandle(L"", 16, 6, kFontNormal);
  ReleaseKitHandle(released);
  // Zero, negative, released and unissued handles all draw and measure nothing and return -1.
  for (int font : {0, -1, released, 0x01000001}) {
    EXPECT_EQ(DrawFormattedTextWithFont(0, 0, 0, font, L"x"), -1);
    EXPECT_EQ(DrawTextWithFont(0, 0, 0, font, L"x"), -1);
    EXPECT_EQ(MeasureFormattedTextWithFont(font, L"x"), -1);
    EXPECT_EQ(MeasureTextWithFont(font, L"x"), -1);
  }
  EXPECT_TRUE(headless::DrawCalls().empty());
  // A handle already released cannot be released again.
  EXPECT_EQ(ReleaseKitHandle(released), -1);
  // Odd arguments fall back to defaults instead of failing.
  const int odd = CreateFontToHandle(L"", -1, -1, 7, -1, -1, 0, -1);
  EXPECT_GT(odd, 0);
  EXPECT_GT(MeasureTextWithFont(odd, L"あ"), 0);
  ReleaseKitHandle(odd);
}

struct OneValueCase {
  const wchar_t* line;
  const wchar_t* expected;
};

// FormatOneNumber fills only the first %d, optionally with a zero or minus flag and a short width,
// and leaves every other percent sequence as written: "%d%% %d" gives "42%% %d", while the
// three-digit width in "%123d" is left alone.
TEST(TextFormatOne, SubstitutesOneNumberAndShowsEveryOtherPercent) {
  const OneValueCase cases[] = {
      {L"残機 +%d", L"残機 +42"},
      {L"%d%% %d", L"42%% %d"},
      {L"%n %s %x %d", L"%n %s %x 42"},
      {L"50%", L"50%"},
      {L"%", L"%"},
      {L"%03d pts", L"042 pts"},
      {L"[%-4d]", L"[42  ]"},
      {L"%123d", L"%123d"},
      {L"no field", L"no field"},
      {L"", L""},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatOneNumber(c.line, 42), c.expected) << NarrowToUtf8(c.line);
  EXPECT_EQ(FormatOneNumber(L"%05d", -3), L"-0003");
  // Only the first %s is filled, and the text put in is not scanned again, so its own %d and %n
  // stay as written.
  EXPECT_EQ(FormatOneText(L"%s は %d %s", L"%d%n"), L"%d%n は %d %s");
  EXPECT_EQ(FormatOneText(L"50%", L"x"), L"50%");
}

}  // namespace
