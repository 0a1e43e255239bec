#pragma once
// 3D models drawn into the same 640x480 target as the 2D layers: model handles (a text model
// format, see model_parse.h), their scale, rotation, position and opacity, and the global camera,
// projection centre, fog and light. The conventions (axes, angles, projection, fog, light) are in
// view_math.h. Every operation returns 0, or -1 when its handle names no live model.
#include <string>

struct Vec3 {
  float x = 0, y = 0, z = 0;
};

// ---- Models -----------------------------------------------------------------------------------
// -1 for a missing or (loaded at once) refused file; joins background loading.
int LoadModelHandle(const std::string& path);
int ReleaseModelHandle(int handle);
int SetModelScale(int handle, Vec3 scale);
int SetModelRotation(int handle, Vec3 radians);  // about x, then y, then z
int SetModelPosition(int handle, Vec3 position);
int SetModelOpacity(int handle, float opacity);  // clamped to 0..1
// Draws now with the handle's settings and the 3D and 2D state in force. A model still loading, or
// one refused, draws nothing.
int DrawModelHandle(int handle);

// ---- Camera, fog and light (global, kept across frames and scenes) ----------------------------
int PlaceCamera(Vec3 position, float vertical, float horizontal, float twist);
int SetCameraCentre(float x, float y);  // where the view axis meets the screen, in pixels
int EnableFog(int on);
int SetFogRgb(int r, int g, int b);            // clamped to 0..255
int SetFogRange(float start, float end);       // view depths: fog begins, fog full
int DeleteExtraLights();                       // the one light is the default light
int SetDefaultLightDirection(Vec3 direction);  // where the light travels; zero or non-finite ignored

// ---- For tests --------------------------------------------------------------------------------
int LiveModelCount();
int ModelDoubleReleases();
// The model's bounds in model units (before its scale); false when the handle has no loaded model.
bool GetModelBounds(int handle, Vec3* low, Vec3* high);
// Triangles, materials and textured materials of a loaded model; false as above.
bool GetModelCounts(int handle, int* triangles, int* materials, int* textures);
