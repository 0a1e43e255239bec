#pragma once
// Archives held in memory: an image handed over by a caller (copied, left encoded, or decoded in
// place and encoded again at the close), or a whole archive file read into memory.
#include <cstdint>

#include "archive/archive_format.h"

int OpenArchiveFromMemory(ArchiveContext* context, void* image, uint64_t size, int copy, int keep_encoded,
                          const char* key_string, const wchar_t* path);
// XOR every stored file below the directory with its key phase (the same pass encodes again).
// -1 when the archive is not in memory or not of the version.
int DecodeEntriesV6(ArchiveContext* context, uint64_t dir_offset);
int DecodeEntriesOld(ArchiveContext* context, uint64_t dir_offset);
int OpenArchiveFileToMemory(ArchiveContext* context, const wchar_t* path, const char* key_string, int background);
// 1 once the whole-file read has completed and been decoded, 0 while it runs.
int ArchiveFinishAsyncOpen(ArchiveContext* context);
// The image once any whole-file read is done; null for an archive that is not in memory.
uint8_t* WaitArchiveReady(ArchiveContext* context);
// Where a stored file lies in the image. Directories, missing names and compressed files give -1:
// a compressed file's bytes in the image are its packed stream, not `data_size` bytes of the file,
// so an offset and size for it would send a reader past its data (or past the image).
int GetEntryLocation(ArchiveContext* context, int name_code, const void* name, uint64_t* offset, uint64_t* size);
void ClearArchiveContext(ArchiveContext* context);
void CloseArchiveContext(ArchiveContext* context);
// ArchiveClose's memory cases.
void CloseArchiveMemory(ArchiveContext* context);
