#pragma once
// The settings the game and the packing tool share, so that shipped archives always open.

// The key string the game's archives are written with. Only its first 12 bytes (in code page 932)
// count; changing it makes every archive written before unreadable.
inline constexpr const wchar_t* kDefaultArchiveKeyString = L"BluntOtterQuays";
// The extension appended to a data directory's name to find its archive.
inline constexpr const wchar_t* kGameArchiveExtension = L"tnd";
// The extension used when none (or an unusable one) is set.
inline constexpr const wchar_t* kFallbackArchiveExtension = L"DXA";
