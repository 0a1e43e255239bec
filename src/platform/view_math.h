#pragma once
// The kit's 3D conventions as pure functions (the OpenGL device builds its vertices with them; the
// tests call them directly).
//
// World axes: x right, y up, z forward. The camera (vertical v, horizontal h, twist t) looks along
// (sin h cos v, -sin v, cos h cos v): a positive vertical angle looks down, a positive horizontal one
// turns right, a positive twist rolls the camera clockwise (the picture turns counter-clockwise).
// A model vertex is scaled, turned about x, then y, then z, then moved by the position. The
// projection is a pinhole with a 60-degree view across the 480-pixel height, centred on the
// projection centre; fog goes linearly by view depth; one white directional light lights each face.
#include "platform/drawing_3d.h"

constexpr double kFocalLength = 415.69219381653056;  // 240 / tan 30 degrees
constexpr float kNearPlane = 10.0f;
constexpr float kFarPlane = 100000.0f;
constexpr Vec3 kDefaultLightDirection{0.5773503f, -0.5773503f, 0.5773503f};

struct CameraState {
  Vec3 position;
  float vertical = 0, horizontal = 0, twist = 0;
  float centre_x = 320, centre_y = 240;
};

struct Placement {
  Vec3 scale{1, 1, 1};
  Vec3 rotation;
  Vec3 position;
};

// World point of a model vertex.
Vec3 PlaceVertex(const Placement& placement, Vec3 vertex);
// View coordinates (x right, y up, z the depth ahead) of a world point.
Vec3 ViewOf(const CameraState& camera, Vec3 world);
// Screen point of a world point; false when it lies nearer than the near plane (not drawn).
bool ProjectToScreen(const CameraState& camera, Vec3 world, float* sx, float* sy);
// Clip-space position of a view point for the whole 640x480 target (w = view depth).
void ClipOf(const CameraState& camera, Vec3 view, float out[4]);
// 0 = no fog, 1 = the fog colour, by view depth.
float FogAmount(float start, float end, float depth);
// The brightness of a face: clamp(emi + amb + dif * max(0, n . -L), 0, 1), with the face's normal
// turned toward the eye (faces are two-sided).
float FaceLight(Vec3 a, Vec3 b, Vec3 c, Vec3 eye, Vec3 light_direction, float dif, float amb, float emi);
