/*
 * BackgroundTest builds on HeadlessKitTest, and its SetUp puts the colour mode and the screen
 * impact back to a fixed state before draw recording starts. Its helpers write an 8 by 8 grey PNG
 * or a model of one plate into dat/img/stage, and Draws picks recorded calls by their op name.
 */
#pragma once
// A started headless kit in a working folder of its own, where the backgrounds' pictures and models
// are written as a test needs them, with recorded draws.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "model_writer/model_writer.h"
#include "platform/drawing.h"
#include "platform/drawing_3d.h"
#include "platform/drawing_test_files.h"
#include "platform/headless/headless.h"
#include "platform/render_device.h"
#include "shell/save_dat.h"
#include "stage/screen_impact.h"
#include "support/kit_fixture.h"

class BackgroundTest : public HeadlessKitTest {
 protected:
  void SetUp() override {
    HeadlessKitTest::SetUp();
    // These are process-wide instances, so a value left over from an earlier test is cleared here.
    SAVE_dat::Get_instance().config.colour_mode = 0;
    SCREEN_IMPACT::Get_instance().Stop();
    headless::RecordDraws(true);
  }
  static void Picture(const std::string& path, int w = 8, int h = 8) {
    // Every pixel is the opaque grey 0xFF808080.
    TempDirWrite(path, EncodePng(w, h, PixelsOf(w, h, [](int, int) { return 0xFF808080u; })));
  }
  static void Stage_picture(int background, int i) {
    char name[64];
    // For example, background 4 and i 3 give "dat/img/stage/4_3.png".
    std::snprintf(name, sizeof name, "dat/img/stage/%d_%d.png", background, i);
    Picture(name);
  }
  static void Stage_model(const std::string& name) {
    model_writer::Object o;
    // The model is a single 256 by 256 plate lying in the XZ plane.
    model_writer::AddPlateXZ(o, 256, 256);
    const std::string text = model_writer::Write(model_writer::Single("", o));
    TempDirWrite("dat/img/stage/" + name, std::vector<uint8_t>(text.begin(), text.end()));
  }
  static void TempDirWrite(const std::string& path, const std::vector<uint8_t>& bytes) {
    // The parent folders are made first so that the stream can open a path such as
    // dat/img/stage/....
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  static std::vector<headless::DrawCall> Draws(const std::string& op) {
    std::vector<headless::DrawCall> out;
    for (const auto& c : headless::DrawCalls())
      if (c.op == op) out.push_back(c);
    return out;
  }
  static int Live_images() { return LiveTextureCount(); }

  WorkingFolder folder_;
};
