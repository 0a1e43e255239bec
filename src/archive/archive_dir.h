#pragma once
// The archive layer's life cycle, run by the kit's start-up and shut-down.
// Each returns -1 when already in (or not in) that state, else 0.
int ArchiveDirInit();
int ArchiveDirTerminate();
