#pragma once
// Shared set-up for the shell's tests: the headless kit and a fresh temporary working folder, since
// the save, launch-options and replay files are read and written relative to the current folder.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample_data/utf16.h"
#include "support/kit_fixture.h"
#include "support/temp_dir.h"

class Shell_test : public HeadlessKitTest {
 protected:
  // start_kit false: the test runs WinMain, which starts the kit itself.
  explicit Shell_test(bool start_kit = true) : HeadlessKitTest(start_kit) {}

  static void Write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
    const auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }

  static std::vector<uint8_t> Read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }

  // UTF-16LE lines ended by CR LF.
  static void Write_text(const std::string& path, const std::vector<std::wstring>& lines, bool bom) {
    std::wstring text = bom ? L"\uFEFF" : L"";
    for (const auto& line : lines) text += line + L"\r\n";
    Write_file(path, sample_data::Utf16LeBytes(text));
  }

  static void Put32(std::vector<uint8_t>& bytes, size_t at, int32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
  }

  WorkingFolder folder_;
  const std::filesystem::path dir_{folder_.path()};  // the working folder
};
