/*
 * Drives the headless backend from a test script: scripted input, forced pump and clear failures,
 * the call log, the virtual millisecond clock, held background loads and captured debug text. Each
 * test pairs headless:: calls, which script or read back the backend, with the kit's ordinary
 * calls.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/async_loads.h"
#include "platform/input.h"
#include "platform/time_random.h"
#include "support/kit_fixture.h"

namespace {

using KitCoreTest = HeadlessKitTest;

TEST_F(KitCoreTest, ScriptedInputArrivesOnePassPerPump) {
  // The script has two entries, one per pump. The first holds two keys and no pad bits; the second
  // holds no keys and two pad bits, expected below as 0b10010.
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
  EXPECT_EQ(ReadPadButtons(kInputPad1), 0b10010);
  ASSERT_EQ(PumpWindowMessages(), 0);
  EXPECT_EQ(ReadPadButtons(kInputPad1), 0) << "after the script nothing is held";
}

TEST_F(KitCoreTest, AQuitStaysReportedAndLaterFramesAreHarmless) {
  // The second pump reports the quit and the third still does; clear and present after it keep
  // returning 0.
  headless::FailPumpAt(2);
  EXPECT_EQ(PumpWindowMessages(), 0);
  EXPECT_NE(PumpWindowMessages(), 0);
  EXPECT_NE(PumpWindowMessages(), 0);
  EXPECT_EQ(ClearDrawTarget(), 0);
  EXPECT_EQ(PresentFrame(), 0);
}

// A clear is a recorded draw; one that fails, or comes with no kit started, clears nothing and is not.
TEST_F(KitCoreTest, AClearIsRecordedOnlyWhenItClears) {
  headless::RecordDraws(true);
  headless::FailClearAt(2);
  EXPECT_EQ(ClearDrawTarget(), 0);
  // FailClearAt(2) makes this second clear fail, so only the first one is in the log.
  EXPECT_NE(ClearDrawTarget(), 0);
  ASSERT_EQ(headless::DrawCalls().size(), 1u);
  EXPECT_EQ(headless::DrawCalls()[0].op, "ClearDrawTarget");
  EXPECT_TRUE(headless::DrawCalls()[0].args.empty());
  ShutdownKit();
  EXPECT_NE(ClearDrawTarget(), 0);
  EXPECT_EQ(headless::DrawCalls().size(), 1u);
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
  EXPECT_EQ(headless::CallLog().size(), per_pass);
  headless::LogCalls(true);
  PumpWindowMessages();
  EXPECT_EQ(headless::CallLog().size(), 2 * per_pass);
  headless::LogCalls(false);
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
  // SleepMs(0) and SleepMs(-5) leave the clock where the 16 ms sleep put it.
  EXPECT_EQ(MilliDiff(ReadMilliCounter(), start), 16);
  EXPECT_EQ(MilliDiff(5, -5), 10);
  // 0x80000005 as an int is INT_MIN + 5 and 0x7FFFFFFB is INT_MAX - 4; their difference wraps
  // round to 10.
  EXPECT_EQ(MilliDiff(static_cast<int>(0x80000005u), 0x7FFFFFFB), 10) << "wrap-around";
}

TEST_F(KitCoreTest, BackgroundLoadsWaitForTheScript) {
  headless::HoldLoads(true);
  int finished = 0;
  SetAsyncLoading(1);
  // With async on and loads held, both go to the queue, even the one with no work; switching async
  // off afterwards leaves them queued.
  RunOrQueueLoad([] {}, [&] { ++finished; });
  RunOrQueueLoad(nullptr, [&] { ++finished; });
  SetAsyncLoading(0);
  EXPECT_EQ(PendingAsyncLoads(), 2);
  PumpWindowMessages();
  EXPECT_EQ(PendingAsyncLoads(), 2);
  // Finishes one held load and runs its completion; a pump alone finished none while loads were
  // held.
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
  PrintDebugText("%d lines\nsecond", 2);
  EXPECT_EQ(headless::DebugLines(),
            (std::vector<std::wstring>{L"read_error(text_dat/a.txt)", L"2 lines", L"second"}));
}

}  // namespace
