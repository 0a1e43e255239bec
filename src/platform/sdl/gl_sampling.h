#pragma once
// Whether the model samplers of sampling mode 2 use anisotropic filtering.
//
// A software renderer's anisotropic sampler (Mesa's llvmpipe) averages every texel of a pixel's
// footprint, however far it stretches: tiles seen nearly edge-on cost it seconds a frame. There mode 2
// samples models trilinear without anisotropy; a graphics card keeps it.

// The environment variable that forces the choice: "on" (or "1") or "off" (or "0"); any other value,
// or none, leaves it to the renderer.
inline constexpr const char kAnisotropyVariable[] = "GAME_ANISOTROPY";

// True for a renderer string of a software renderer (llvmpipe, softpipe, swrast and the like).
bool IsSoftwareRenderer(const char* renderer);
// The choice for this renderer string and the variable's value (null when unset).
bool ModelAnisotropyWanted(const char* renderer, const char* forced);
