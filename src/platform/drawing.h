#pragma once
// 2D drawing into the one 640x480 draw target: images, strips and sub-images, shapes, the wipe
// mask, captures and the blur. Blend, tint and clip apply to everything drawn. Handles 0 and -1
// (and images whose background load is still pending) draw nothing.
#include <cstdint>
#include <string>
#include <vector>

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// ---- Images -----------------------------------------------------------------------------------
int LoadImageHandle(const std::string& path, int unused = 0);
// Cuts one file into count cells of w x h, left to right then downward; each cell is its own handle.
int LoadImageStrip(const std::string& path, int count, int across, int down, int cell_w, int cell_h,
                   int* handles, int unused = 0);
// A rectangle of an image; stays valid after the source is released.
int MakeSubImageHandle(int x, int y, int w, int h, int source);
int ReleaseImageHandle(int handle, int unused = 0);
int GetImageSize(int handle, int* w, int* h);
// The image's texels as drawn (premultiplied RGBA rows from the top); false while its load is
// pending, after a failed load, or for an unknown handle.
bool ReadImagePixels(int handle, int& w, int& h, std::vector<uint8_t>& rgba);

// ---- Drawing state ----------------------------------------------------------------------------
enum BlendMode : int { kBlendNone = 0, kBlendAlpha = 1, kBlendAdd = 2 };
int SetBlendState(int mode, int param);     // param clamped to 0..255
int SetDrawTint(int r, int g, int b);       // clamped to 0..255
int SetClipRect(int x1, int y1, int x2, int y2);  // right and bottom exclusive
enum SamplingMode : int { kSampleNearest = 0, kSampleBilinear = 1, kSampleAnisotropic = 2 };
int SetSamplingMode(int mode);
// While on, every draw is still made and goes through the device, but those whose clip lies within
// the rectangle change no pixel: for draws that an opaque draw later in the same pass covers wholly,
// with nothing reading the target between. Turn it off before anything else is drawn. A capture or
// a present while it is on is a fault, reported in a debug line.
int SetRasterisingSkipped(bool on, int x1 = 0, int y1 = 0, int x2 = kScreenWidth, int y2 = kScreenHeight);
int MakeColorValue(int r, int g, int b);

// ---- Draws ------------------------------------------------------------------------------------
int DrawImageAt(int x, int y, int handle, int transparent);
int DrawImageAtF(float x, float y, int handle, int transparent);
// Centred on (cx, cy), scaled and turned clockwise by angle (radians); a negative scale turns it 180°.
int DrawImageRotatedF(float cx, float cy, double scale, double angle, int handle, int transparent,
                      int mirror = 0);
int DrawImageStretched(int x1, int y1, int x2, int y2, int handle, int transparent);
// The image's top-left, top-right, bottom-right and bottom-left corners onto four points.
int DrawImageQuad(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3,
                  int handle, int transparent);

// The kit's 2D vertex for primitive lists.
struct Vertex2D {
  float x = 0, y = 0, u = 0, v = 0;
  uint8_t r = 255, g = 255, b = 255, a = 255;
};
constexpr int kPrimitiveTriangleStrip = 5;
int DrawPrimitiveList(const Vertex2D* vertices, int count, int primitive_type, int texture, int transparent,
                      int unused = 0);
int DrawRectangle(int x1, int y1, int x2, int y2, int color, int filled);
int DrawCircleShape(int cx, int cy, int r, int color, int filled, int thickness = 1);
int DrawLineSegment(int x1, int y1, int x2, int y2, int color, int thickness = 1);
int DrawDot(int x, int y, int color);

// ---- Wipe mask --------------------------------------------------------------------------------
int LoadWipeMaskImage(const std::string& path);
int DrawImageThroughWipeMask(int x, int y, int image, int mask, int border, int border_width);

// ---- Captures and off-screen images -----------------------------------------------------------
// made_by says what the picture is for: the headless draw record names it by that, its size and its
// alpha, so that drawing one picture in place of another of the same size is seen.
int MakeDrawableImage(int w, int h, int alpha_channel, const char* made_by = nullptr);
// Copies what has been drawn so far in this pass into the image's top-left. 0 / -1.
int CaptureDrawTarget(int x1, int y1, int x2, int y2, int handle, int unused = 0);
constexpr int kImageFilterGauss = 1;
int ApplyImageFilter(int handle, int filter, int kernel_width, int strength);
