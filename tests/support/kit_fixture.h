#pragma once
// A started kit on the headless backend, fresh for each test.
#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

class HeadlessKitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SelectKitBackend(KitBackend::Headless);
    headless::Reset();
    ASSERT_EQ(StartupKit(), 0);
  }
  void TearDown() override {
    ShutdownKit();
    headless::Reset();
  }
};
