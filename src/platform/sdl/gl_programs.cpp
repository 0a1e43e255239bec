/*
 * Compiles the GLSL 3.30 sources held here into linked programs and defines the device's shaders:
 * sprites, masked sprites, a two-pass separable blur and models. Compile returns 0 and prints the
 * info log when compilation fails. BuildGlProgram returns 0 if either stage or the link fails, and
 * deletes every object it made on the way.
 */
#include "platform/sdl/gl_programs.h"

#include <cstdio>

namespace {

GLuint Compile(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader compile failed: %s\n", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GLuint BuildGlProgram(const char* vertex_source, const char* fragment_source) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex_source);
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment_source);
  // When only one stage compiled, it is deleted here so that it does not outlive the failure.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting attached shaders only flags them; the linked program keeps working.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    std::fprintf(stderr, "shader link failed: %s\n", log);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

// Maps 640x480 pixels with y running down to clip space: x 0 gives -1 and x 640 gives 1, y 0 gives
// 1 and y 480 gives -1, so (320, 240) lands at the centre.
const char* const kSpriteVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
out vec2 v_uv;
out vec4 v_color;
void main() {
  gl_Position = vec4(a_pos.x / 320.0 - 1.0, 1.0 - a_pos.y / 240.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
}
)";

// An opaque draw turns premultiplied (0.25, 0.25, 0.25, 0.5) back into (0.5, 0.5, 0.5, 1). A texel
// of alpha 0 becomes opaque black.
const char* const kSpriteFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform bool u_use_alpha;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  // Drawn opaque: the texture's own colour, undoing the premultiplication.
  if (!u_use_alpha) t = vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), 1.0);
  o_color = t * v_color;
}
)";

// The same as the sprite stage, plus a second coordinate into the mask.
const char* const kMaskedVertexShader = R"(#version 330 core
layout(location = 0) in vec2 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_mask_uv;
out vec2 v_uv;
out vec4 v_color;
out vec2 v_mask_uv;
void main() {
  gl_Position = vec4(a_pos.x / 320.0 - 1.0, 1.0 - a_pos.y / 240.0, 0.0, 1.0);
  v_uv = a_uv;
  v_color = a_color;
  v_mask_uv = a_mask_uv;
}
)";

// The mask is rounded to a whole 0..255 level before the test. With border 100 and width 20, m 110
// gives reveal 0.5. With width 0 the edge is hard: m 101 shows and m 100 hides.
const char* const kMaskedFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform sampler2D u_mask;
uniform bool u_use_alpha;
uniform float u_border;
uniform float u_width;
in vec2 v_uv;
in vec4 v_color;
in vec2 v_mask_uv;
out vec4 o_color;
void main() {
  vec4 t = texture(u_texture, v_uv);
  if (!u_use_alpha) t = vec4(t.a > 0.0 ? t.rgb / t.a : vec3(0.0), 1.0);
  float m = floor(texture(u_mask, v_mask_uv).r * 255.0 + 0.5);
  float reveal = u_width > 0.0 ? clamp((m - u_border) / u_width, 0.0, 1.0) : (m > u_border ? 1.0 : 0.0);
  o_color = t * v_color * reveal;
}
)";

// gl_VertexID 0, 1 and 2 give p (0,0), (2,0) and (0,2), which become clip (-1,-1), (3,-1) and
// (-1,3). That single triangle covers the whole viewport without a vertex buffer.
const char* const kBlurVertexShader = R"(#version 330 core
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The weight at index 0 is the centre tap, and each k adds the mirrored pair. The 65 weights allow
// a radius of up to 64 (kMaxBlurRadius). Clamping to u_size - 1 keeps every read inside the
// rectangle.
const char* const kBlurFragmentShader = R"(#version 330 core
uniform sampler2D u_source;
uniform ivec2 u_source_origin;  // the rectangle's top-left in the source texture
uniform ivec2 u_size;           // the rectangle's size
uniform ivec2 u_target_origin;  // where the rectangle starts in the framebuffer
uniform ivec2 u_step;           // (1, 0) across, (0, 1) down
uniform int u_radius;
uniform float u_weights[65];
out vec4 o_color;
void main() {
  ivec2 p = ivec2(gl_FragCoord.xy) - u_target_origin;
  vec4 sum = u_weights[0] * texelFetch(u_source, u_source_origin + p, 0);
  for (int k = 1; k <= u_radius; ++k) {
    ivec2 a = clamp(p + u_step * k, ivec2(0), u_size - 1);
    ivec2 b = clamp(p - u_step * k, ivec2(0), u_size - 1);
    sum += u_weights[k] * (texelFetch(u_source, u_source_origin + a, 0) + texelFetch(u_source, u_source_origin + b, 0));
  }
  o_color = sum;
}
)";

// Positions arrive already in clip space, w included; the depth is passed separately for the fog.
const char* const kModelVertexShader = R"(#version 330 core
layout(location = 0) in vec4 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_depth;
out vec2 v_uv;
out vec4 v_color;
out float v_depth;
void main() {
  gl_Position = a_pos;
  v_uv = a_uv;
  v_color = a_color;
  v_depth = a_depth;
}
)";

// Fog is 0 up to the range start and 1 at or past its end, or when the end is not beyond the
// start; between them it is linear. For a range of 100..300, depth 200 gives 0.5. The fog colour
// is scaled by alpha to stay premultiplied. With the device's blend of one and one minus source
// alpha, an alpha of 0 makes additive draws add their colour.
const char* const kModelFragmentShader = R"(#version 330 core
uniform sampler2D u_texture;
uniform bool u_fog;
uniform vec3 u_fog_color;
uniform vec2 u_fog_range;
uniform bool u_additive;
in vec2 v_uv;
in vec4 v_color;
in float v_depth;
out vec4 o_color;
void main() {
  vec4 c = texture(u_texture, v_uv) * v_color;
  if (c.a < 0.5 / 255.0) discard;
  if (u_fog) {
    float f = v_depth <= u_fog_range.x ? 0.0
            : (u_fog_range.y <= u_fog_range.x || v_depth >= u_fog_range.y) ? 1.0
            : (v_depth - u_fog_range.x) / (u_fog_range.y - u_fog_range.x);
    c.rgb = mix(c.rgb, u_fog_color * c.a, f);
  }
  if (u_additive) c.a = 0.0;
  o_color = c;
}
)";
