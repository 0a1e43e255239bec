#pragma once
// A boss sprite sheet as the boss manager cut it: twelve loaded cells of one size.
#include <cstdint>

#include <gtest/gtest.h>

#include "platform/drawing.h"

inline void Expect_cells(const int32_t (&cells)[12], int width, int height) {
  for (int k = 0; k < 12; ++k) {
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(cells[k], &w, &h), 0) << k;
    EXPECT_EQ(w, width) << k;
    EXPECT_EQ(h, height) << k;
  }
}
