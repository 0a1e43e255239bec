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

// How a texture's pixels are given and kept: RGBA8 premultiplied by its alpha (see PremultiplyAlpha),
// or one coverage byte per pixel that draws as white with that alpha (the glyph atlases).
enum class TexelFormat { Rgba, Coverage };

// Pixels row by row from the top, in the format. Returns 0 on failure.
TextureId CreateTexture(int w, int h, const uint8_t* pixels, TexelFormat format = TexelFormat::Rgba);
// Pixels in the texture's own format.
void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* pixels);
void DestroyTexture(TextureId texture);
int LiveTextureCount();

// Draws triangles (three vertices each) with the texture (0 = untextured white) in the current
// blend, tint, clip and sampling. Vertex colours multiply the texture and the tint.
void DrawTexturedTriangles(TextureId texture, const Vertex2D* vertices, int count, bool use_alpha);
// The sprite path: one quad with corners top-left, top-right, bottom-right and bottom-left of the
// texture rectangle uv = {u0, v0, u1, v1}, in white vertices. Nothing is sent when it lies wholly
// outside the clip.
void DrawTexturedQuad(TextureId texture, const float (&px)[4], const float (&py)[4], const float (&uv)[4],
                      bool use_alpha);
// Straight RGBA to premultiplied, rounded: colour x alpha / 255.
void PremultiplyAlpha(uint8_t* rgba, size_t pixel_count);

// The draw target: clear, then present it scaled to the window (letterboxed).
int RenderClearTarget();
int RenderPresentTarget(int window_w, int window_h, bool pixel_exact);
// The current drawing state, as the text renderer and the headless recorder need it.
struct DrawState {
  int blend_mode = 0, blend_param = 0;
  int tint[3] = {255, 255, 255};
  int clip[4] = {0, 0, kScreenWidth, kScreenHeight};
  int sampling = 1;
  // The 3D state (drawing_3d.h): camera position and angles (vertical, horizontal, twist), projection
  // centre, fog and light direction.
  float camera[6] = {0, 0, 0, 0, 0, 0};
  float centre[2] = {320, 240};
  int fog_on = 0;
  int fog_rgb[3] = {0, 0, 0};
  float fog_range[2] = {0, 10000};
  float light[3] = {0.5773503f, -0.5773503f, 0.5773503f};
};
const DrawState& CurrentDrawState();
