#pragma once
// A small writer of 8-bit grey BMP pictures (a 256-entry grey palette), for the wipe masks.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_data {

// grey: w * h levels, top row first.
bool WriteGreyBmp(const std::string& path, int w, int h, const std::vector<uint8_t>& grey);

}  // namespace sample_data
