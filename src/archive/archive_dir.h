#pragma once
// The archive-aware file functions: every open looks inside the archive named after a directory of
// the path first, then for the loose file. Handles are the open-file slot's index | 0xF0000000
// (negative as int32: test failure with == 0). A program installs the layer under the kit's reads
// (InstallArchiveLayer) before it reads any file; its life cycle is then run by the kit's start-up
// and shut-down.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/files.h"

// The game's archive settings, set before the kit starts.
int SetUseArchive(int flag);
int SetArchiveExtension(const std::wstring& extension);
int SetArchiveKeyString(const std::wstring& key);
// The settings the game starts with: archives first, under the extension and the key the packing
// tool writes them with (archive_settings.h).
void UseGameArchiveSettings();

// Puts the layer under the kit's file functions and its life cycle under the kit's; the files read
// before the kit starts (the save file, the window texts) are looked up in the archives too.
void InstallArchiveLayer();

// Each returns -1 when already in (or not in) that state, else 0.
int ArchiveDirInit();
int ArchiveDirTerminate();

constexpr int kMaxOpenArchiveFiles = 0x8000;
constexpr uint32_t kArchiveHandleBits = 0xF0000000u;

int ArchiveDirOpen(const wchar_t* path, int mode, int flag, int background);
int ArchiveDirClose(int handle);
int64_t ArchiveDirTell(int handle);
int ArchiveDirSeek(int handle, int64_t offset, int origin);
int64_t ArchiveDirRead(void* buffer, size_t item_size, size_t item_count, int handle);
int ArchiveDirEof(int handle);
int ArchiveDirIdleCheck(int handle);
int ArchiveDirSetCurrentDir(const wchar_t* path);
int ArchiveDirGetCurrentDir(wchar_t* buffer);
int ArchiveDirGetCurrentDirSized(wchar_t* buffer, size_t size);
intptr_t ArchiveDirFindFirst(const wchar_t* path, KitFindInfo* info);
int ArchiveDirFindNext(intptr_t find, KitFindInfo* info);
int ArchiveDirFindClose(intptr_t find);

// The table of the thirteen functions above.
const FileFunctionTable& ArchiveFileFunctions();
// Installs a caller's table (copied), or with null the default set for the archive setting.
void InstallFileFunctions(const FileFunctionTable* table);
void SelectDefaultFileFunctions();
// 1 when the table in use is the default set for the current setting.
int IsDefaultFileFunctions();

// Open files (tests check that nothing leaks); which archive an open handle reads, -1 for loose.
int OpenArchiveFileCount();
int ArchiveIndexOfHandle(int handle);
