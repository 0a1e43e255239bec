#pragma once
// The model file format: a subset of the Metasequoia text format ("Metasequoia Document",
// "Format Text Ver 1.0" or "1.1"): materials (colour, diffuse, ambient, emissive, texture name) and
// objects (vertices and faces with UVs), ended by "Eof". Anything outside the subset is refused with
// the line it was found on. A pure function over bytes, with no kit state (the fuzzer drives it).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/drawing_3d.h"

constexpr size_t kMaxModelFileBytes = 16u << 20;
constexpr int kMaxModelMaterials = 256;
constexpr int kMaxModelObjects = 256;
constexpr int kMaxModelVertices = 262144;
constexpr int kMaxModelTriangles = 262144;
constexpr int kMaxModelFaceCorners = 64;
constexpr int kMaxModelNesting = 16;

struct ModelMaterial {
  float colour[4] = {1, 1, 1, 1};
  float dif = 0.8f, amb = 0.6f, emi = 0.0f;
  std::string texture;  // as written in the file; empty for none
};

struct ModelTriangle {
  Vec3 corner[3];
  float uv[3][2] = {};
  int material = -1;  // -1: plain white
};

struct ModelData {
  std::vector<ModelMaterial> materials;
  std::vector<ModelTriangle> triangles;  // in file order
  Vec3 low, high;                        // bounds of the drawn triangles
};

struct ModelParseError {
  int line = 0;
  std::string reason;
};

// True on success; otherwise `error` names the line and why.
bool ParseModel(const uint8_t* bytes, size_t size, ModelData& out, ModelParseError& error);
