/*
 * Decides whether model samplers use anisotropy, from the GL renderer string and an optional
 * override value.
 */
#include "platform/sdl/gl_sampling.h"

#include <cctype>
#include <string>

bool IsSoftwareRenderer(const char* renderer) {
  if (!renderer) return false;
  std::string name(renderer);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // The match ignores case and counts any substring.
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"})
    if (name.find(software) != std::string::npos) return true;
  return false;
}

bool ModelAnisotropyWanted(const char* renderer, const char* forced) {
  if (forced) {
    const std::string value(forced);
    if (value == "on" || value == "1") return true;
    if (value == "off" || value == "0") return false;
  }
  return !IsSoftwareRenderer(renderer);
}
