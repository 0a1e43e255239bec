/*
 * Exercises the kit's core calls on the headless backend, plus one run of the SDL backend. It
 * covers scripted input and pumping, quit reporting, the call log switch, the virtual clock,
 * queued loads, debug text, handle reuse, and FormatWide's printf-style formats and wild widths.
 * Headless tests read back what the kit did through headless:: calls. The SDL test selects its
 * backend and restores Headless when done.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "platform/async_loads.h"
#include "platform/handles.h"
#include "platform/input.h"
#include "platform/time_random.h"
#include "platform/wide_format.h"
#include "support/gl_driver.h"
#include "support/kit_fixture.h"

namespace {

using KitCoreTest = HeadlessKitTest;

TEST_F(KitCoreTest, ScriptedInputArrivesOnePassPerPump) {
  headless::ScriptInput({{{kKeyZ, kKeyDown}, 0}, {{}, kPadLeft | PadButtonBit(0)}});
  uint8_t keys[256];
  ASSERT_EQ(PumpWindowMessages(), 0);
  ReadAllKeyStates(keys);
  EXPECT_NE(keys[44], 0);
  EXPECT_NE(keys[208], 0);
  EXPECT_EQ(keys[45], 0);
  EXPECT_EQ(ReadPadButtons(kInputPad1), 0);
  ASSERT_EQ(PumpWindowMessages(), 0);
  ReadAllKeyStates(keys);
  EXPECT_EQ(keys[44], 0);
  // 0b10010 is the value expected for the scripted kPadLeft | PadButtonBit(0).
  EXPECT_EQ(ReadPadButtons(kInputPad1), 0b10010);
  ASSERT_EQ(PumpWindowMessages(), 0);
  EXPECT_EQ(ReadPadButtons(kInputPad1), 0) << "after the script nothing is held";
}

TEST_F(KitCoreTest, AQuitStaysReportedAndLaterFramesAreHarmless) {
  headless::FailPumpAt(2);
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_NE(PumpWindowMessages(), 0);
  EXPECT_NE(PumpWindowMessages(), 0);
  EXPECT_EQ(ClearDrawTarget(), 0);
  EXPECT_EQ(PresentFrame(), 0);
}

// A run of hundreds of thousands of passes switches the call log off; the passes still run.
TEST_F(KitCoreTest, TheCallLogCanBeSwitchedOff) {
  headless::ClearCallLog();
  PumpWindowMessages();
  const size_t per_pass = headless::CallLog().size();
  EXPECT_GT(per_pass, 0u);
  headless::LogCalls(false);
  for (int i = 0; i < 1000; ++i) {
    PumpWindowMessages();
    PresentFrame();
  }
  // A thousand pumps and presents with logging off add nothing to the per_pass entries already
  // there.
  EXPECT_EQ(headless::CallLog().size(), per_pass);
  headless::LogCalls(true);
  PumpWindowMessages();
  EXPECT_EQ(headless::CallLog().size(), 2 * per_pass);
  headless::LogCalls(false);
  // Reset empties the log and switches logging back on, as the last check shows.
  headless::Reset();
  EXPECT_TRUE(headless::CallLog().empty());
  PumpWindowMessages();
  EXPECT_FALSE(headless::CallLog().empty()) << "on again after a reset";
}

TEST_F(KitCoreTest, VirtualClockAdvancesOnlyBySleeps) {
  const int start = ReadMilliCounter();
  SleepMs(16);
  SleepMs(0);
  SleepMs(-5);
  EXPECT_EQ(MilliDiff(ReadMilliCounter(), start), 16);
  EXPECT_EQ(MilliDiff(5, -5), 10);
  // In wrapping arithmetic (INT_MIN + 5) - (INT_MAX - 4) is -2^32 + 10, which reads back as 10.
  EXPECT_EQ(MilliDiff(static_cast<int>(0x80000005u), 0x7FFFFFFB), 10) << "wrap-around";
}

TEST_F(KitCoreTest, BackgroundLoadsWaitForTheScript) {
  headless::HoldLoads(true);
  int finished = 0;
  SetAsyncLoading(1);
  RunOrQueueLoad([] {}, [&] { ++finished; });
  RunOrQueueLoad(nullptr, [&] { ++finished; });
  SetAsyncLoading(0);
  EXPECT_EQ(PendingAsyncLoads(), 2);
  PumpWindowMessages();
  EXPECT_EQ(PendingAsyncLoads(), 2);
  // Only one of the two held loads finishes here; its completion has run and the other's has not.
  headless::CompleteLoads(1);
  EXPECT_EQ(PendingAsyncLoads(), 1);
  EXPECT_EQ(finished, 1);
  headless::HoldLoads(false);
  PumpWindowMessages();
  EXPECT_EQ(PendingAsyncLoads(), 0);
  EXPECT_EQ(finished, 2);
  RunOrQueueLoad(nullptr, [&] { ++finished; });  // switch off: at once
  EXPECT_EQ(finished, 3);
}

TEST_F(KitCoreTest, DebugTextIsCapturedLineByLine) {
  PrintDebugText(L"read_error(%s)\n", L"text_dat/a.txt");
  // A narrow format is accepted too. Its embedded newline splits the text, and the unterminated
  // tail still becomes a line.
  PrintDebugText("%d lines\nsecond", 2);
  EXPECT_EQ(headless::DebugLines(),
            (std::vector<std::wstring>{L"read_error(text_dat/a.txt)", L"2 lines", L"second"}));
}

TEST(HandleTableTest, AStaleHandleFindsNothingAfterItsSlotIsReused) {
  HandleTable<int> table(HandleKind::Image);
  const int first = table.Add(std::make_shared<int>(1));
  EXPECT_TRUE(table.Release(first));
  const int second = table.Add(std::make_shared<int>(2));
  EXPECT_NE(first, second);
  // Reusing the lowest free slot keeps the index bits, so only the bits outside kHandleIndexMask
  // tell the two handles apart.
  EXPECT_EQ(second & kHandleIndexMask, first & kHandleIndexMask) << "the lowest slot is reused";
  EXPECT_EQ(table.Get(first), nullptr);
  EXPECT_FALSE(table.Release(first)) << "a second release of the old handle must not free the new one";
  EXPECT_EQ(table.DoubleReleases(), 1);
  ASSERT_NE(table.Get(second), nullptr);
  EXPECT_EQ(*table.Get(second), 2);
  for (int bad : {0, -1, second & ~kHandleIndexMask, (static_cast<int>(HandleKind::Sound) << kHandleKindShift) | 1})
    EXPECT_EQ(table.Get(bad), nullptr) << bad;
  table.Clear();
  EXPECT_EQ(table.Get(second), nullptr);
  EXPECT_NE(table.Add(std::make_shared<int>(3)), second) << "handles from before a shut-down stay dead";
}

TEST(WideFormatTest, FollowsTheGamesLiteralFormats) {
  struct Case {
    std::wstring got, want;
  };
  // %*d with -3 takes the minus as left-justify in width 3, giving "7  ". %.*f with -1 falls back
  // to six places. %p, %n, a lone % and a bare %l stay as written, and %p consumes no argument.
  const Case cases[] = {
      {FormatWide(L"%d|%02d|%09d", -3, 7, 1234), L"-3|07|000001234"},
      {FormatWide(L"%4.2ffps", 59.951), L"59.95fps"},
      {FormatWide(L"%s:%c:%hs", L"弾", L'幕', "utf8"), L"弾:幕:utf8"},
      {FormatWide(L"＋%d %%", 10), L"＋10 %"},
      {FormatWide(L"[%5s|%-3d]", L"ab", 1), L"[   ab|1  ]"},
      {FormatWide(L"no %n conversion %"), L"no %n conversion %"},
      {FormatWide(L"%p|%lc%ls|%l", L'x', L"yz"), L"%p|xyz|%l"},  // %p takes no argument
      {FormatWide(L"%0.1f|%.*f|%*d|", 2.25, -1, 1.5, -3, 7), L"2.2|1.500000|7  |"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

// A width or precision from an argument is bounded, whatever its value.
TEST(WideFormatTest, WildFieldWidthsStayBounded) {
  // Width INT_MIN, width 2000000000 and a literal width of 99999999999 all stop at 256 characters,
  // the | adding one.
  EXPECT_EQ(FormatWide(L"%*d", INT_MIN, 1).size(), 256u);
  EXPECT_EQ(FormatWide(L"%*s|", 2000000000, L"a").size(), 257u);
  EXPECT_EQ(FormatWide(L"%99999999999d", 1).size(), 256u);
  // 1e300 in %f has 301 integer digits; the point adds one, and the precision of 100000 is cut to
  // 256 places.
  EXPECT_EQ(FormatWide(L"%.*f", 100000, 1e300).size(), 301u + 1u + 256u);
}

// The real backend under SDL's offscreen driver: a window with a GL context that presents.
TEST(SdlWindowTest, OpensAndPresentsFramesOffscreen) {
  // The last argument 0 keeps a video driver already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  KeepGlDriverLoaded();
  SelectKitBackend(KitBackend::Sdl);
  SetScreenMode(640, 480, 32, 60);
  ChangeWindowMode(1);
  ASSERT_EQ(StartupKit(), 0);
  EXPECT_EQ(SelectDrawTarget(kBackBuffer), 0);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ClearDrawTarget(), 0);
    EXPECT_EQ(PresentFrame(), 0);
    EXPECT_EQ(PumpWindowMessages(), 0);
  }
  EXPECT_EQ(ShutdownKit(), 0);
  EXPECT_NE(ClearDrawTarget(), 0) << "after shut-down the frame calls fail";
  // Later tests in the run expect the headless backend again.
  SelectKitBackend(KitBackend::Headless);
}

}  // namespace
