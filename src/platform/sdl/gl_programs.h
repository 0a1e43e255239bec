#pragma once
// The shader programs of the 2D device: sprites (optionally through a wipe mask) and the blur passes.
#include <epoxy/gl.h>

// Compiles and links one program; 0 on failure (the log goes to stderr).
GLuint BuildGlProgram(const char* vertex_source, const char* fragment_source);

// Screen pixels (origin top-left, y down) to clip space; the fragment multiplies texture and colour,
// both premultiplied by alpha (an opaque draw first undoes the texture's premultiplication).
// With MASKED defined, a grey mask texture also shapes the alpha: clamp((m - border) / width, 0, 1)
// with m the mask's brightness in 0..255, so a border of 255 hides everything and lowering it reveals
// the brightest parts of the mask first, each pixel fading in over `width` steps of the border.
extern const char* const kSpriteVertexShader;
extern const char* const kSpriteFragmentShader;
extern const char* const kMaskedVertexShader;
extern const char* const kMaskedFragmentShader;

// One direction of a separable Gaussian over a rectangle of a texture, read with texelFetch and
// clamped to the rectangle so its edge pixels extend outward; drawn as one full-viewport triangle.
extern const char* const kBlurVertexShader;
extern const char* const kBlurFragmentShader;
constexpr int kMaxBlurRadius = 64;

// Models: clip-space vertices made on the CPU; texture x vertex colour, fragments of alpha 0
// discarded (transparent texels write no depth), mixed toward the fog colour by view depth, and
// additive ones sent with alpha 0 (see render_backend.h).
extern const char* const kModelVertexShader;
extern const char* const kModelFragmentShader;
