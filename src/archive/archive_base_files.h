#pragma once
// The file functions the archive layer stands on: the kit's plain file layer, unless a test puts an
// in-memory fake in its place.
#include "platform/files.h"

const FileFunctionTable& ArchiveBaseFiles();
// Null restores the plain file layer.
void SetArchiveBaseFileFunctions(const FileFunctionTable* table);
