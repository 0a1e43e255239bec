// The choice of anisotropic model sampling: off on software renderers, on elsewhere, and forced
// either way by the environment variable.
#include "platform/sdl/gl_sampling.h"

#include <gtest/gtest.h>

namespace {

// Each case pairs a renderer string with the environment value, nullptr meaning unset: software
// renderers such as llvmpipe or SwiftShader turn sampling off, hardware names and a null renderer
// keep it on, "on"/"1" and "off"/"0" override the renderer, and neither "yes please" nor an empty
// value changes the outcome here.
TEST(ModelAnisotropy, SoftwareRenderersGoWithoutItAndTheVariableForcesEitherChoice) {
  struct Case {
    const char* renderer;
    const char* forced;
    bool want;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.7, 256 bits)", nullptr, false},
      {"softpipe", nullptr, false},
      {"Software Rasterizer", nullptr, false},
      {"Mesa DRI SWRAST", nullptr, false},
      {"Google SwiftShader", nullptr, false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", nullptr, true},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7)", nullptr, true},
      {nullptr, nullptr, true},
      {"llvmpipe (LLVM 15.0.7, 256 bits)", "on", true},
      {"llvmpipe (LLVM 15.0.7, 256 bits)", "1", true},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "off", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", "0", false},
      {"llvmpipe (LLVM 15.0.7, 256 bits)", "yes please", false},
      {"Intel(R) UHD Graphics 620 (KBL GT2)", "", true},
  };
  // Failures print both inputs, with placeholders for nulls.
  for (const Case& c : cases)
    EXPECT_EQ(ModelAnisotropyWanted(c.renderer, c.forced), c.want)
        << (c.renderer ? c.renderer : "(none)") << " with " << (c.forced ? c.forced : "(unset)");
}

}  // namespace
