#pragma once
// What a kit handle names, kept when the handle is made: a loaded picture's file, "drawable" with
// what it is for, its size and alpha, a strip cell's or sub-image's source and rectangle, a font's
// face and look, a model's file.
// The headless draw record gives each draw its handle's name, since a handle's number depends on
// everything the process made and released before. A name, once kept, lasts as long as the process
// (there are only as many as distinct resources), so a draw record can hold it without copying.
#include <string>
#include <string_view>

std::string_view KeepHandleName(const std::string& name);

// `source`'s part at (x, y), w by h: "<source> [x,y wxh]".
std::string PartName(std::string_view source, int x, int y, int w, int h);
