#pragma once
// The fade of the configuration and the music room, drawn and advanced in the draw step: state 0
// fades in, 1 fades out, 2 is none. Its alpha moves in whole steps of 255 / length (255 / 30 = 8),
// so a fade-in stops a little short of clear. The frame count goes back to 0 when a fade ends.
enum Stepped_fade_state : int { kStepped_fade_in = 0, kStepped_fade_out = 1, kStepped_fade_none = 2 };

// Draws this frame of the fade and advances it; true on the frame a fade-out ends.
bool Draw_stepped_fade(int& state, int& frame, int length);
