#pragma once
// SDL's audio device pulling the kit's mixer, and the music thread that decodes streams ahead.
class Mixer;

// Opens the default device (starting SDL's audio if needed). False when there is no device;
// the game then runs silent.
bool OpenAudioDevice(Mixer& mixer);
void CloseAudioDevice();
