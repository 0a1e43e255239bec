#pragma once
// The kit's side of the model handles (drawing_3d.h is the game's side).
#include <string>

// Shut-down: drops every model (while the device can still free their textures).
void ReleaseAllModels();
// A texture name from a model file, made safe: '\' read as '/'; false for an absolute name, a drive
// letter, a ".." part, an empty or over-long (255 bytes) name, or one that is not UTF-8.
bool SafeModelTextureName(const std::string& name, std::string* out);
