/*
 * Checks that a HandleTable gives a reused slot a new handle value. The old handle then finds
 * nothing, and its second release fails and is counted without freeing the new owner. Clear leaves
 * every earlier handle dead.
 */
#include "platform/handles.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(HandleTableTest, AStaleHandleFindsNothingAfterItsSlotIsReused) {
  HandleTable<int> table(HandleKind::Image);
  const int first = table.Add(std::make_shared<int>(1));
  EXPECT_TRUE(table.Release(first));
  const int second = table.Add(std::make_shared<int>(2));
  EXPECT_NE(first, second);
  EXPECT_EQ(second & kHandleIndexMask, first & kHandleIndexMask) << "the lowest slot is reused";
  EXPECT_EQ(table.Get(first), nullptr);
  EXPECT_FALSE(table.Release(first)) << "a second release of the old handle must not free the new one";
  EXPECT_EQ(table.DoubleReleases(), 1);
  ASSERT_NE(table.Get(second), nullptr);
  EXPECT_EQ(*table.Get(second), 2);
  // Zero, minus one, the live handle with its index bits cleared, and another kind's slot 1 must
  // all miss.
  for (int bad : {0, -1, second & ~kHandleIndexMask, (static_cast<int>(HandleKind::Sound) << kHandleKindShift) | 1})
    EXPECT_EQ(table.Get(bad), nullptr) << bad;
  table.Clear();
  EXPECT_EQ(table.Get(second), nullptr);
  EXPECT_NE(table.Add(std::make_shared<int>(3)), second) << "handles from before a shut-down stay dead";
}

}  // namespace
