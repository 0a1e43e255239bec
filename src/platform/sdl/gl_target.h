#pragma once
// Test and benchmark access to the OpenGL device's draw target and its batching.
#include <cstdint>
#include <vector>

// Reads a rectangle of the 640x480 draw target (after sending batched draws) as RGBA rows from the
// top. False when the OpenGL device is not running or the rectangle leaves the target.
bool ReadTargetPixels(int x, int y, int w, int h, std::vector<uint8_t>& rgba);
// Draw calls sent to OpenGL since the last reset (batches, clears and presents not counted).
int GlDrawCallCount();
void ResetGlDrawCallCount();
// Of those, the draw calls that the game's SetRasterisingSkipped kept from changing any pixel.
int GlSkippedDrawCallCount();
void ResetGlSkippedDrawCallCount();
// On: the device rasterises every draw whatever SetRasterisingSkipped asks (the game still asks,
// and nothing is counted as skipped), for a reference picture of the same draws in full. Off again
// with each new device.
void SetGlRasterisesSkippedDraws(bool on);
// Rasterising off or on again: with it off every draw still goes through the device and the
// driver's vertex work, but no pixel changes (clears and copies included). A benchmark playing a run
// on to the frames it times skips llvmpipe's pixel work so; nothing the game computes reads pixels.
void SetGlRasterDiscard(bool on);
// Model triangles sent since the device started.
int64_t GlModelTriangleCount();
// The framebuffer object of the 640x480 colour and depth target, for the 3D renderer: call
// FlushDrawBatch() first, bind it, draw, and restore nothing (the 2D device sets its state per batch).
uint32_t GlTargetFramebuffer();
// Reads a texture back (RGBA rows from the top); false for an unknown texture. Both backends.
bool ReadTexturePixels(uint32_t texture, int& w, int& h, std::vector<uint8_t>& rgba);
