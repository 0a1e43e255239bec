#pragma once
// Keyboard and joypad state, read once per pass by the game.
#include <cstdint>

// Kit key codes (PC set-1 scan codes).
enum KitKey : int {
  kKeyEscape = 1, kKey1 = 2, kKey2 = 3, kKey3 = 4, kKey4 = 5, kKey5 = 6, kKey6 = 7, kKey7 = 8, kKey8 = 9,
  kKey9 = 10, kKey0 = 11, kKeyMinus = 12, kKeyEquals = 13, kKeyBack = 14, kKeyTab = 15,
  kKeyQ = 16, kKeyW = 17, kKeyE = 18, kKeyR = 19, kKeyT = 20, kKeyY = 21, kKeyU = 22, kKeyI = 23, kKeyO = 24,
  kKeyP = 25, kKeyLBracket = 26, kKeyRBracket = 27, kKeyReturn = 28, kKeyLControl = 29,
  kKeyA = 30, kKeyS = 31, kKeyD = 32, kKeyF = 33, kKeyG = 34, kKeyH = 35, kKeyJ = 36, kKeyK = 37, kKeyL = 38,
  kKeySemicolon = 39, kKeyApostrophe = 40, kKeyGrave = 41, kKeyLShift = 42, kKeyBackslash = 43,
  kKeyZ = 44, kKeyX = 45, kKeyC = 46, kKeyV = 47, kKeyB = 48, kKeyN = 49, kKeyM = 50, kKeyComma = 51,
  kKeyPeriod = 52, kKeySlash = 53, kKeyRShift = 54, kKeyMultiply = 55, kKeyLAlt = 56, kKeySpace = 57,
  kKeyCapital = 58, kKeyF1 = 59, kKeyF2 = 60, kKeyF3 = 61, kKeyF4 = 62, kKeyF5 = 63, kKeyF6 = 64,
  kKeyF7 = 65, kKeyF8 = 66, kKeyF9 = 67, kKeyF10 = 68, kKeyF11 = 87, kKeyF12 = 88,
  kKeyNumpadEnter = 156, kKeyRControl = 157, kKeyRAlt = 184, kKeyHome = 199,
  kKeyUp = 200, kKeyPageUp = 201, kKeyLeft = 203, kKeyRight = 205, kKeyEnd = 207, kKeyDown = 208,
  kKeyPageDown = 209, kKeyInsert = 210, kKeyDelete = 211,
};

constexpr int kInputPad1 = 1;
// Pad bits: 0 down, 1 left, 2 right, 3 up (stick or hat), 4.. buttons.
enum PadBit : int { kPadDown = 1 << 0, kPadLeft = 1 << 1, kPadRight = 1 << 2, kPadUp = 1 << 3 };
constexpr int PadButtonBit(int button) { return 1 << (4 + button); }

// Fills 256 bytes, non-zero for a key that is down. Returns 0.
int ReadAllKeyStates(uint8_t keys[256]);
// The first joypad's bits, 0 without a pad.
int ReadPadButtons(int input_type);
