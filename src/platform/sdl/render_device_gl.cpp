// The OpenGL 3.3 drawing device (through libepoxy, on the context SDL made current): one 640x480
// colour and depth target that every 2D draw goes into, a sprite batcher with one dynamic vertex
// buffer, captures by framebuffer blits, the blur as two shader passes, and the letterboxed present.
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <unordered_map>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/kit_log.h"
#include "platform/render_backend.h"
#include "platform/sdl/gl_programs.h"
#include "platform/sdl/gl_sampling.h"
#include "platform/sdl/gl_target.h"

namespace {

// Vertex2D's layout is the GPU vertex: x, y, u, v floats and four colour bytes.
static_assert(sizeof(Vertex2D) == 20, "Vertex2D is uploaded as it is");

struct MaskedVertex {
  Vertex2D v;
  float mask_u, mask_v;
};

int g_draw_calls = 0;
int g_skipped_draw_calls = 0;  // of those, the ones the game's skip kept from changing pixels

// GL keeps an error until someone asks, so an error left by an earlier call (a draw, the 3D
// renderer, the driver) would be read as the failure of the next checked operation; a clear or a
// present reported failed ends the game. Each checked operation takes the old ones first and
// writes them to the kit's log instead.
void DrainGlErrors() {
  for (int i = 0; i < 8; ++i) {
    const GLenum error = glGetError();
    if (error == GL_NO_ERROR) return;
    wchar_t line[64];
    std::swprintf(line, 64, L"OpenGL error 0x%x from an earlier call", unsigned(error));
    LogText(line);
  }
}

// Mesa's llvmpipe allocates megabytes for its vertex work at draw calls and frees them after. With
// glibc's thresholds as they start (and as they drift with what the process happens to free), the
// freed top of the heap goes back to the system and the next frame faults it in again: some 2,500
// page faults, 20 to 100 ms of the game thread, in a frame of 1,800 bullets, in about half the runs.
// Freed memory (up to 64 MB) stays in the process instead.
void Keep_freed_memory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
#endif
}

class GlRenderBackend;
GlRenderBackend* g_gl = nullptr;

class GlRenderBackend final : public RenderBackend {
 public:
  bool Startup() override {
    if (epoxy_gl_version() < 33) {
      std::fprintf(stderr, "OpenGL 3.3 is needed (found %d.%d)\n", epoxy_gl_version() / 10, epoxy_gl_version() % 10);
      return false;
    }
    sprite_program_ = BuildGlProgram(kSpriteVertexShader, kSpriteFragmentShader);
    masked_program_ = BuildGlProgram(kMaskedVertexShader, kMaskedFragmentShader);
    blur_program_ = BuildGlProgram(kBlurVertexShader, kBlurFragmentShader);
    model_program_ = BuildGlProgram(kModelVertexShader, kModelFragmentShader);
    if (!sprite_program_ || !masked_program_ || !blur_program_ || !model_program_) return false;
    glUseProgram(model_program_);
    glUniform1i(glGetUniformLocation(model_program_, "u_texture"), 0);
    model_fog_ = glGetUniformLocation(model_program_, "u_fog");
    model_fog_color_ = glGetUniformLocation(model_program_, "u_fog_color");
    model_fog_range_ = glGetUniformLocation(model_program_, "u_fog_range");
    model_additive_ = glGetUniformLocation(model_program_, "u_additive");
    // Uniform locations are looked up once here, not on every draw.
    glUseProgram(sprite_program_);
    glUniform1i(glGetUniformLocation(sprite_program_, "u_texture"), 0);
    sprite_use_alpha_ = glGetUniformLocation(sprite_program_, "u_use_alpha");
    glUseProgram(masked_program_);
    glUniform1i(glGetUniformLocation(masked_program_, "u_texture"), 0);
    glUniform1i(glGetUniformLocation(masked_program_, "u_mask"), 1);
    masked_use_alpha_ = glGetUniformLocation(masked_program_, "u_use_alpha");
    masked_border_ = glGetUniformLocation(masked_program_, "u_border");
    masked_width_ = glGetUniformLocation(masked_program_, "u_width");
    glUseProgram(blur_program_);
    glUniform1i(glGetUniformLocation(blur_program_, "u_source"), 0);
    blur_radius_ = glGetUniformLocation(blur_program_, "u_radius");
    blur_weights_ = glGetUniformLocation(blur_program_, "u_weights");
    blur_size_ = glGetUniformLocation(blur_program_, "u_size");
    blur_source_origin_ = glGetUniformLocation(blur_program_, "u_source_origin");
    blur_target_origin_ = glGetUniformLocation(blur_program_, "u_target_origin");
    blur_step_ = glGetUniformLocation(blur_program_, "u_step");

    glGenVertexArrays(1, &sprite_vao_);
    glGenBuffers(1, &sprite_vbo_);
    glBindVertexArray(sprite_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
    SetVertexLayout(sizeof(Vertex2D));
    glGenVertexArrays(1, &masked_vao_);
    glGenBuffers(1, &masked_vbo_);
    glBindVertexArray(masked_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, masked_vbo_);
    SetVertexLayout(sizeof(MaskedVertex));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(MaskedVertex),
                          reinterpret_cast<void*>(offsetof(MaskedVertex, mask_u)));
    glGenVertexArrays(1, &empty_vao_);
    glGenVertexArrays(1, &model_vao_);
    glGenBuffers(1, &model_vbo_);
    glBindVertexArray(model_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, model_vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex3D), reinterpret_cast<void*>(offsetof(Vertex3D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex3D),
                          reinterpret_cast<void*>(offsetof(Vertex3D, depth)));

    glGenSamplers(3, samplers_);
    for (int i = 0; i < 3; ++i) {
      const GLint filter = i == kSampleNearest ? GL_NEAREST : GL_LINEAR;
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MIN_FILTER, filter);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_MAG_FILTER, filter);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glSamplerParameteri(samplers_[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    // Model textures repeat and have mipmaps: nearest, trilinear, and trilinear with anisotropy.
    glGenSamplers(3, model_samplers_);
    for (int i = 0; i < 3; ++i) {
      glSamplerParameteri(model_samplers_[i], GL_TEXTURE_MIN_FILTER,
                          i == kSampleNearest ? GL_NEAREST : GL_LINEAR_MIPMAP_LINEAR);
      glSamplerParameteri(model_samplers_[i], GL_TEXTURE_MAG_FILTER, i == kSampleNearest ? GL_NEAREST : GL_LINEAR);
      glSamplerParameteri(model_samplers_[i], GL_TEXTURE_WRAP_S, GL_REPEAT);
      glSamplerParameteri(model_samplers_[i], GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
        epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic")) {
      GLfloat most = 1;
      glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
      glSamplerParameterf(samplers_[kSampleAnisotropic], GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(most, 16.0f));
      if (ModelAnisotropyWanted(renderer, std::getenv(kAnisotropyVariable)))
        glSamplerParameterf(model_samplers_[kSampleAnisotropic], GL_TEXTURE_MAX_ANISOTROPY_EXT,
                            std::min(most, 16.0f));
    }

    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    const uint8_t white[4] = {255, 255, 255, 255};
    white_texture_ = MakeGlTexture(1, 1, white, TexelFormat::Rgba);

    target_texture_ = MakeGlTexture(kScreenWidth, kScreenHeight, nullptr, TexelFormat::Rgba);
    glGenRenderbuffers(1, &target_depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, target_depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kScreenWidth, kScreenHeight);
    glGenFramebuffers(1, &target_fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_texture_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target_depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      std::fprintf(stderr, "the draw target could not be made\n");
      return false;
    }
    glGenFramebuffers(1, &texture_fbo_);
    finish_before_present_ = renderer && std::strstr(renderer, "llvmpipe");
    if (finish_before_present_) Keep_freed_memory();
    ClearTarget();
    g_gl = this;
    return true;
  }

  void Shutdown() override {
    batch_count_ = 0;
    model_count_ = 0;
    glDeleteSamplers(3, model_samplers_);
    glDeleteBuffers(1, &model_vbo_);
    glDeleteVertexArrays(1, &model_vao_);
    glDeleteProgram(model_program_);
    for (auto& [id, size] : textures_) glDeleteTextures(1, &id);
    textures_.clear();
    const GLuint own_textures[] = {white_texture_, target_texture_, blur_temp_};
    glDeleteTextures(3, own_textures);
    glDeleteRenderbuffers(1, &target_depth_);
    const GLuint fbos[] = {target_fbo_, texture_fbo_};
    glDeleteFramebuffers(2, fbos);
    glDeleteSamplers(3, samplers_);
    const GLuint buffers[] = {sprite_vbo_, masked_vbo_};
    glDeleteBuffers(2, buffers);
    const GLuint vaos[] = {sprite_vao_, masked_vao_, empty_vao_};
    glDeleteVertexArrays(3, vaos);
    glDeleteProgram(sprite_program_);
    glDeleteProgram(masked_program_);
    glDeleteProgram(blur_program_);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (g_gl == this) g_gl = nullptr;
  }

  TextureId CreateTexture(int w, int h, const uint8_t* pixels, TexelFormat format) override {
    const GLuint id = MakeGlTexture(w, h, pixels, format);
    if (id) textures_[id] = {w, h, format};
    return id;
  }

  TextureId CreateModelTexture(int w, int h, const uint8_t* pixels) override {
    const GLuint id = MakeGlTexture(w, h, pixels, TexelFormat::Rgba);
    if (!id) return 0;
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 1000);
    glGenerateMipmap(GL_TEXTURE_2D);
    textures_[id] = {w, h, TexelFormat::Rgba};
    return id;
  }

  bool BuildsModelTriangles() const override { return true; }

  Vertex3D* AppendModelTriangles(const ModelBatchKey& key, int count) override {
    if (batch_count_ > 0) Flush2D();
    if (model_count_ > 0 && !(key == model_key_)) FlushModels();
    model_key_ = key;
    const size_t end = model_count_ + size_t(count);
    if (model_batch_.size() < end) model_batch_.resize(std::max(end, model_batch_.size() * 2));
    Vertex3D* room = model_batch_.data() + model_count_;
    model_count_ = end;
    return room;
  }

  void UpdateTexture(TextureId texture, int x, int y, int w, int h, const uint8_t* pixels) override {
    auto it = textures_.find(texture);
    if (it == textures_.end() || x < 0 || y < 0 || x + w > it->second.w || y + h > it->second.h) return;
    if (key_.texture == texture || model_key_.texture == texture) Flush();
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GlFormat(it->second.format), GL_UNSIGNED_BYTE, pixels);
  }

  void DestroyTexture(TextureId texture) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return;
    if (key_.texture == texture || model_key_.texture == texture) Flush();
    GLuint id = texture;
    glDeleteTextures(1, &id);
    textures_.erase(it);
  }

  int LiveTextureCount() override { return static_cast<int>(textures_.size()); }

  bool ReadTexture(TextureId texture, int& w, int& h, std::vector<uint8_t>& rgba) override {
    auto it = textures_.find(texture);
    if (it == textures_.end()) return false;
    Flush();
    w = it->second.w;
    h = it->second.h;
    const size_t pixels = size_t(w) * h;
    rgba.resize(pixels * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (it->second.format == TexelFormat::Rgba) {
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    } else {
      // As it is sampled: the coverage in every channel.
      glGetTexImage(GL_TEXTURE_2D, 0, GL_RED, GL_UNSIGNED_BYTE, rgba.data());
      for (size_t i = pixels; i-- > 0;) std::memset(&rgba[i * 4], rgba[i], 4);
    }
    return true;
  }

  Vertex2D* AppendTriangles(const BatchKey& key, int count) override {
    if (model_count_ > 0) FlushModels();
    if (batch_count_ > 0 && !(key == key_)) Flush2D();
    key_ = key;
    const size_t end = batch_count_ + size_t(count);
    if (batch_.size() < end) batch_.resize(std::max(end, batch_.size() * 2));
    Vertex2D* room = batch_.data() + batch_count_;
    batch_count_ = end;
    return room;
  }

  void DrawMaskedTriangles(const BatchKey& key, TextureId mask, const Vertex2D* vertices, const float* mask_uv,
                           int count, float border, float width) override {
    Flush();
    masked_.resize(count);
    for (int i = 0; i < count; ++i) masked_[i] = {vertices[i], mask_uv[2 * i], mask_uv[2 * i + 1]};
    PrepareDraw(key, masked_program_);
    glUniform1i(masked_use_alpha_, key.use_alpha);
    glUniform1f(masked_border_, border);
    glUniform1f(masked_width_, width);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, mask);
    glBindSampler(1, samplers_[kSampleNearest]);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(masked_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, masked_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(MaskedVertex) * masked_.size(), masked_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
    CountDrawCall();
  }

  // Only one of the two batches is ever pending (each sends the other first), so painter's order
  // holds across 2D and 3D.
  void Flush() override {
    Flush2D();
    FlushModels();
  }

  void FlushModels() {
    if (model_count_ == 0) return;
    const ModelBatchKey& key = model_key_;
    // Models test depth and write it, except additive ones, which only test.
    SetTargetState(key.clip, true, !key.additive);
    glUseProgram(model_program_);
    glUniform1i(model_fog_, key.fog_on);
    glUniform3f(model_fog_color_, key.fog_rgb[0] / 255.0f, key.fog_rgb[1] / 255.0f, key.fog_rgb[2] / 255.0f);
    glUniform2f(model_fog_range_, key.fog_range[0], key.fog_range[1]);
    glUniform1i(model_additive_, key.additive);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key.texture ? key.texture : white_texture_);
    glBindSampler(0, key.texture ? model_samplers_[std::clamp(key.sampling, 0, 2)] : samplers_[kSampleNearest]);
    glBindVertexArray(model_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, model_vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex3D) * model_count_, model_batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(model_count_));
    CountDrawCall();
    model_triangles_ += model_count_ / 3;
    model_count_ = 0;
  }

  void Flush2D() {
    if (batch_count_ == 0) return;
    PrepareDraw(key_, sprite_program_);
    glUniform1i(sprite_use_alpha_, key_.use_alpha);
    glBindVertexArray(sprite_vao_);
    glBindBuffer(GL_ARRAY_BUFFER, sprite_vbo_);
    // Orphan the buffer each time so the driver never waits for the previous batch.
    glBufferData(GL_ARRAY_BUFFER, sizeof(Vertex2D) * batch_count_, batch_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_count_));
    CountDrawCall();
    batch_count_ = 0;
  }

  // Clears colour to opaque black and depth. The target's alpha stays 1 everywhere (draws keep it),
  // so a capture of it is an opaque picture.
  int ClearTarget() override {
    Flush();
    ApplyRasterDiscard(bench_discard_);
    DrainGlErrors();
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    return glGetError() == GL_NO_ERROR ? 0 : -1;
  }

  int PresentTarget(int window_w, int window_h, bool pixel_exact) override {
    Flush();
    ApplyRasterDiscard(bench_discard_);
    // Mesa's llvmpipe, with its rasteriser threads, loses the frame's last draws from the target now
    // and then unless they are finished before the target is read for the window (a flush before the
    // swap, or moving the depth clear, does not help). Other drivers keep their CPU/GPU overlap.
    if (finish_before_present_) glFinish();
    DrainGlErrors();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(window_w, 1), std::max(window_h, 1));
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    if (window_w > 0 && window_h > 0) {
      // Letterbox: the largest 4:3 rectangle that fits, centred. Pixel-exact scaling keeps to whole
      // multiples of the target (when at least one fits) and samples the nearest pixel.
      double scale = std::min(double(window_w) / kScreenWidth, double(window_h) / kScreenHeight);
      if (pixel_exact && scale >= 1.0) scale = std::floor(scale);
      const int dw = static_cast<int>(std::lround(kScreenWidth * scale));
      const int dh = static_cast<int>(std::lround(kScreenHeight * scale));
      const int dx = (window_w - dw) / 2, dy = (window_h - dh) / 2;
      glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
      glBlitFramebuffer(0, 0, kScreenWidth, kScreenHeight, dx, dy, dx + dw, dy + dh, GL_COLOR_BUFFER_BIT,
                        pixel_exact ? GL_NEAREST : GL_LINEAR);
    }
    // The next pass starts with a clear depth buffer even when it keeps the colour (trails).
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glDepthMask(GL_TRUE);
    glClearDepth(1.0);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    const bool ok = glGetError() == GL_NO_ERROR;
    return ok ? 0 : -1;
  }

  bool CopyTargetToTexture(TextureId texture, int dx, int dy, int sx, int sy, int w, int h) override {
    if (!textures_.count(texture)) return false;
    Flush();
    ApplyRasterDiscard(bench_discard_);
    DrainGlErrors();
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, texture_fbo_);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // The target's rows run upward and a texture's from the image top, so the copy turns over.
    glBlitFramebuffer(sx, kScreenHeight - sy - h, sx + w, kScreenHeight - sy, dx, dy + h, dx + w, dy,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    return glGetError() == GL_NO_ERROR;
  }

  void BlurTexture(TextureId texture, int x, int y, int w, int h, float sigma) override {
    if (!textures_.count(texture) || w <= 0 || h <= 0) return;
    Flush();
    ApplyRasterDiscard(bench_discard_);
    const std::vector<float> weights = GaussianWeights(sigma);
    if (blur_temp_w_ < w || blur_temp_h_ < h) {
      if (blur_temp_) glDeleteTextures(1, &blur_temp_);
      blur_temp_w_ = std::max(blur_temp_w_, w);
      blur_temp_h_ = std::max(blur_temp_h_, h);
      blur_temp_ = MakeGlTexture(blur_temp_w_, blur_temp_h_, nullptr, TexelFormat::Rgba);
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(blur_program_);
    glUniform1i(blur_radius_, static_cast<int>(weights.size()) - 1);
    glUniform1fv(blur_weights_, static_cast<GLsizei>(weights.size()), weights.data());
    glUniform2i(blur_size_, w, h);
    glBindSampler(0, 0);
    glBindVertexArray(empty_vao_);
    glBindFramebuffer(GL_FRAMEBUFFER, texture_fbo_);
    // Across: the rectangle of the texture into the corner of the scratch texture.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, blur_temp_, 0);
    BlurPass(texture, x, y, 0, 0, w, h, 1, 0);
    // Down: back from the scratch texture into the rectangle.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    BlurPass(blur_temp_, 0, 0, x, y, w, h, 0, 1);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
  }

  GLuint TargetFramebuffer() const { return target_fbo_; }
  int64_t ModelTriangles() const { return model_triangles_; }
  // Two callers may skip rasterising at once: a benchmark fast-forwarding a run (everything), and the
  // game under an opaque draw (the draws clipped within what it covers). Each draw is rasterised only
  // where neither skips it.
  void SkipRasterising(bool on, const int (&within)[4]) override {
    Flush();
    draw_discard_ = on;
    std::copy_n(within, 4, discard_within_);
  }
  void SetRasterisesSkippedDraws(bool on) {
    Flush();
    rasterises_skipped_draws_ = on;
  }
  void SetBenchRasterDiscard(bool on) {
    Flush();
    bench_discard_ = on;
    ApplyRasterDiscard(on);
  }

  bool ReadTarget(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > kScreenWidth || y + h > kScreenHeight) return false;
    Flush();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target_fbo_);
    std::vector<uint8_t> rows(size_t(w) * h * 4);
    glReadPixels(x, kScreenHeight - y - h, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    rgba.resize(rows.size());
    const size_t stride = size_t(w) * 4;
    for (int r = 0; r < h; ++r) std::copy_n(&rows[size_t(h - 1 - r) * stride], stride, &rgba[size_t(r) * stride]);
    return true;
  }

 private:
  struct Size {
    int w, h;
    TexelFormat format;
  };

  void ApplyRasterDiscard(bool on) {
    if (on == discarding_) return;
    discarding_ = on;
    if (on)
      glEnable(GL_RASTERIZER_DISCARD);
    else
      glDisable(GL_RASTERIZER_DISCARD);
  }
  // Before each draw into the target: rasterise it unless the benchmark skips everything, or the game
  // skips it and no reference picture asks for every draw (SetGlRasterisesSkippedDraws).
  void RasterDiscardFor(const int (&clip)[4]) {
    const bool within = clip[0] >= discard_within_[0] && clip[1] >= discard_within_[1] &&
                        clip[2] <= discard_within_[2] && clip[3] <= discard_within_[3];
    game_skips_draw_ = draw_discard_ && within && !rasterises_skipped_draws_;
    ApplyRasterDiscard(bench_discard_ || game_skips_draw_);
  }
  // After each draw into the target (RasterDiscardFor came first).
  void CountDrawCall() {
    ++g_draw_calls;
    if (game_skips_draw_) ++g_skipped_draw_calls;
  }

  static GLenum GlFormat(TexelFormat format) { return format == TexelFormat::Rgba ? GL_RGBA : GL_RED; }

  static void SetVertexLayout(GLsizei stride) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex2D, r)));
  }

  static GLuint MakeGlTexture(int w, int h, const uint8_t* pixels, TexelFormat format) {
    DrainGlErrors();
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
    if (format == TexelFormat::Coverage) {
      // One byte a texel, sampled as premultiplied white: (c, c, c, c).
      const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, w, h, 0, GL_RED, GL_UNSIGNED_BYTE, pixels);
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    }
    if (glGetError() != GL_NO_ERROR) {
      glDeleteTextures(1, &id);
      return 0;
    }
    return id;
  }

  // The state of one draw into the target: one blend for every mode, as the colours are premultiplied
  // (additive ones with alpha 0). Blending keeps the target's alpha (always 1), and 2D draws neither
  // test nor write depth.
  void SetTargetState(const int (&clip)[4], bool depth_test, bool depth_write) {
    RasterDiscardFor(clip);
    glBindFramebuffer(GL_FRAMEBUFFER, target_fbo_);
    glViewport(0, 0, kScreenWidth, kScreenHeight);
    if (depth_test) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(depth_write ? GL_TRUE : GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    glEnable(GL_SCISSOR_TEST);
    glScissor(clip[0], kScreenHeight - clip[3], clip[2] - clip[0], clip[3] - clip[1]);
  }

  void PrepareDraw(const BatchKey& key, GLuint program) {
    SetTargetState(key.clip, false, false);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, key.texture ? key.texture : white_texture_);
    glBindSampler(0, samplers_[std::clamp(key.sampling, 0, 2)]);
  }

  void BlurPass(GLuint source, int sx, int sy, int tx, int ty, int w, int h, int step_x, int step_y) {
    glViewport(tx, ty, w, h);
    glBindTexture(GL_TEXTURE_2D, source);
    glUniform2i(blur_source_origin_, sx, sy);
    glUniform2i(blur_target_origin_, tx, ty);
    glUniform2i(blur_step_, step_x, step_y);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  GLuint sprite_program_ = 0, masked_program_ = 0, blur_program_ = 0, model_program_ = 0;
  GLint model_fog_ = -1, model_fog_color_ = -1, model_fog_range_ = -1, model_additive_ = -1;
  GLuint model_vao_ = 0, model_vbo_ = 0;
  GLuint model_samplers_[3] = {};
  std::vector<Vertex3D> model_batch_;
  size_t model_count_ = 0;
  ModelBatchKey model_key_;
  int64_t model_triangles_ = 0;
  GLint sprite_use_alpha_ = -1, masked_use_alpha_ = -1, masked_border_ = -1, masked_width_ = -1;
  GLint blur_radius_ = -1, blur_weights_ = -1, blur_size_ = -1, blur_source_origin_ = -1, blur_target_origin_ = -1,
        blur_step_ = -1;
  GLuint sprite_vao_ = 0, sprite_vbo_ = 0, masked_vao_ = 0, masked_vbo_ = 0, empty_vao_ = 0;
  GLuint samplers_[3] = {};
  GLuint white_texture_ = 0, target_texture_ = 0, target_depth_ = 0, target_fbo_ = 0, texture_fbo_ = 0;
  GLuint blur_temp_ = 0;
  int blur_temp_w_ = 0, blur_temp_h_ = 0;
  std::unordered_map<GLuint, Size> textures_;
  std::vector<Vertex2D> batch_;  // grows, never shrinks; the first batch_count_ are this batch
  size_t batch_count_ = 0;
  std::vector<MaskedVertex> masked_;
  BatchKey key_;
  bool finish_before_present_ = false;
  bool draw_discard_ = false, bench_discard_ = false, discarding_ = false;
  // On: the game's skip is overridden, and the draws it asks to skip are rasterised all the same.
  bool rasterises_skipped_draws_ = false;
  bool game_skips_draw_ = false;  // the draw now being made is one the game's skip keeps from the target
  int discard_within_[4] = {};
};

}  // namespace

RenderBackend* MakeGlRenderBackend() { return new GlRenderBackend; }

bool ReadTargetPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba) {
  return g_gl && g_gl->ReadTarget(x, y, w, h, rgba);
}

uint32_t GlTargetFramebuffer() { return g_gl ? g_gl->TargetFramebuffer() : 0; }

int GlDrawCallCount() { return g_draw_calls; }
int64_t GlModelTriangleCount() { return g_gl ? g_gl->ModelTriangles() : 0; }
void ResetGlDrawCallCount() { g_draw_calls = 0; }
int GlSkippedDrawCallCount() { return g_skipped_draw_calls; }
void ResetGlSkippedDrawCallCount() { g_skipped_draw_calls = 0; }
void SetGlRasterisesSkippedDraws(bool on) {
  if (g_gl) g_gl->SetRasterisesSkippedDraws(on);
}
void SetGlRasterDiscard(bool on) {
  if (g_gl) g_gl->SetBenchRasterDiscard(on);
}

bool ReadTexturePixels(uint32_t texture, int& w, int& h, std::vector<uint8_t>& rgba) {
  RenderBackend* backend = ActiveRenderBackend();
  return backend && backend->ReadTexture(texture, w, h, rgba);
}
