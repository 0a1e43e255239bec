#pragma once
// What the kit's core calls of the sound area.
bool ReleaseSoundHandle(int handle);
void StartupSound();
void ShutdownSound();

// Handle accounting for leak checks.
int LiveSoundHandles();
int SoundDoubleReleases();
