#pragma once
// The full-screen rectangle the front-end scenes fade with. The alpha is computed by the caller
// (often in double) and truncated toward zero, then clamped to 0..255; the blend goes back to
// opaque after.

// The alpha a fade value gives: truncated, then clamped.
int Fade_alpha(double value);
void Draw_fade_rect(double alpha, int r, int g, int b);
inline void Draw_black_fade(double alpha) { Draw_fade_rect(alpha, 0, 0, 0); }
inline void Draw_white_fade(double alpha) { Draw_fade_rect(alpha, 255, 255, 255); }
