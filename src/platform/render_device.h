#pragma once
// The kit's internal drawing device under the 2D operations and the text renderer: textures,
// textured triangles in the current blend, tint, clip and sampling, and the 640x480 draw target.
// The SDL backend implements it on OpenGL 3.3; the headless backend keeps sizes and pixels on the CPU.
#include <cstdint>

#include "platform/drawing.h"

using TextureId = uint32_t;  // 0 is no texture

// Called by StartupKit once the GL context exists (SDL) or at once (headless). false on failure.
bool RenderDeviceStartup();
void RenderDeviceShutdown();

// RGBA8 pixels, row by row from the top. Returns 0 on failure.
TextureId CreateTexture(int w, int h, const uint8_t* rgba);
void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* rgba);
void DestroyTexture(TextureId texture);
int LiveTextureCount();

// Draws triangles (three vertices each) with the texture (0 = untextured white) in the current
// blend, tint, clip and sampling. Vertex colours multiply the texture and the tint.
void DrawTexturedTriangles(TextureId texture, const Vertex2D* vertices, int count, bool use_alpha);

// The draw target: clear, then present it scaled to the window (letterboxed).
int RenderClearTarget();
int RenderPresentTarget(int window_w, int window_h, bool pixel_exact);
// The current drawing state, as the text renderer and the headless recorder need it.
struct DrawState {
  int blend_mode = 0, blend_param = 0;
  int tint[3] = {255, 255, 255};
  int clip[4] = {0, 0, kScreenWidth, kScreenHeight};
  int sampling = 1;
};
const DrawState& CurrentDrawState();
