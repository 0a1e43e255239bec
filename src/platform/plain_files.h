#pragma once
// The kit's plain file layer: loose files on disk, read-only. The archive code stands on it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

constexpr int kSeekSet = 0, kSeekCurrent = 1, kSeekEnd = 2;

// Opens a regular file read-only: its descriptor, or -1. Anything else at the path (a folder, a
// FIFO, a device, also behind a link) is refused without blocking on it, and `not_regular`, when
// given, says so; a missing file leaves it false.
int OpenRegularFile(const char* path, bool* not_regular = nullptr);

// Something is at the path, of any kind (a dangling link included): tells a file that is absent from
// one that is there but cannot be opened.
bool PlainPathHoldsSomething(const std::string& path);

int PlainFileOpen(const wchar_t* path, int mode, int flag, int background);
int PlainFileClose(int handle);
int64_t PlainFileTell(int handle);
int PlainFileSeek(int handle, int64_t offset, int origin);
int64_t PlainFileRead(void* buffer, size_t item_size, size_t item_count, int handle);
int PlainFileEof(int handle);
int PlainFileIdleCheck(int handle);
int PlainFileSetCurrentDir(const wchar_t* path);
int PlainFileGetCurrentDir(wchar_t* buffer);
int PlainFileGetCurrentDirSized(wchar_t* buffer, size_t size);
intptr_t PlainFileFindFirst(const wchar_t* path, KitFindInfo* info);
int PlainFileFindNext(intptr_t find, KitFindInfo* info);
int PlainFileFindClose(intptr_t find);
// Open plain files (tests check that nothing leaks).
int PlainFilesOpen();
