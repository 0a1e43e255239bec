#pragma once
// The kit's own bookkeeping of the game's open files (shut-down and tests).
bool CloseFileHandle(int handle);
int OpenFileHandles();
void CloseAllFileHandles();
