#pragma once
// Constants of the archive format, shared by the reader and by the packing tool's writer. The key
// derivation lives here too: every archive the game ships is written with these values, so a change
// here silently breaks them all (a test pins the derived default key).
#include <cstddef>
#include <cstdint>

namespace archive_format {

constexpr uint16_t kMagic = 0x5844;  // "DX"
constexpr int kMaxVersion = 6;
constexpr size_t kKeySize = 12;
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kFileAttribute = 0x20;
constexpr size_t kLzHeaderSize = 9;
constexpr uint64_t kNoParent = ~uint64_t(0);  // parent of the root (all bits set in the record)

constexpr size_t HeaderSize(int version) { return version >= 6 ? 48 : version >= 4 ? 28 : 24; }
constexpr size_t FileEntrySize(int version) { return version >= 6 ? 64 : version >= 2 ? 44 : 40; }
constexpr size_t DirEntrySize(int version) { return version >= 6 ? 32 : 16; }
// "Stored without compression" in the packed-size field of the version.
constexpr uint64_t StoredMark(int version) { return version >= 6 ? ~uint64_t(0) : 0xFFFFFFFFu; }
// From version 5 the table block and each file restart their own key phase.
constexpr bool RelativeKeyPhases(int version) { return version >= 5; }

constexpr bool IsKnownCodePage(uint64_t code) {
  switch (code) {
    case 932: case 936: case 949: case 950: case 1200: case 1201: case 1252:
    case 32764: case 32766: case 32767: case 65001:
      return true;
    default:
      return false;
  }
}

// The key's fill byte when no key string is set, and the byte of the fallback key.
constexpr uint8_t kKeyFillByte = 0xAA;
constexpr uint8_t kFallbackKeyByte = 0x5F;

// Each key position's own fixed byte operation: rotate left, then XOR.
constexpr uint8_t kKeyRotation[kKeySize] = {0, 4, 0, 4, 1, 3, 0, 5, 2, 7, 6, 1};
constexpr uint8_t kKeyMask[kKeySize] = {0xFF, 0x00, 0x8A, 0xFF, 0x00, 0x3C,
                                        0xFF, 0x8A, 0x00, 0xFF, 0x5A, 0xC3};
constexpr uint8_t TransformKeyByte(size_t position, uint8_t b) {
  const unsigned r = kKeyRotation[position % kKeySize];
  const uint8_t rotated = r ? uint8_t((b << r) | (b >> (8 - r))) : b;
  return uint8_t(rotated ^ kKeyMask[position % kKeySize]);
}

}  // namespace archive_format
