#pragma once
// The current directory as the archive layer's directory functions take and give it: in a
// character code.
#include <cstddef>

// The process's current directory in the code, NUL-terminated in buffer. 0 or -1.
int GetCurrentDirInCode(void* buffer, size_t size, int code);
// Changes the process's current directory ('\' separates as well as '/'). 0 or -1.
int SetCurrentDirInCode(const void* path, int code);
