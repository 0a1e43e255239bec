#pragma once
// Sound handles: WAV effects held in memory and Ogg Vorbis music streamed from the file layer,
// mixed on SDL's audio device. Handles are released with ReleaseKitHandle.
#include <string>

enum PlayType : int { kPlayNormal = 0, kPlayBack = 1, kPlayLoop = 3 };

// Up to `buffers` overlapping plays of one handle.
int LoadSoundHandle(const std::string& path, int buffers = 3, int unused = -1);
// from_start 1 plays from the top; 0 resumes where StopSoundHandle left it.
int PlaySoundHandle(int handle, int play_type, int from_start = 1);
int StopSoundHandle(int handle);
int IsSoundPlaying(int handle);
int SetSoundVolume(int volume, int handle);  // 0..255
int SetSoundLoopStart(int loop_ms, int handle);
