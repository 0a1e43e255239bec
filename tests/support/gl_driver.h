#pragma once
// Mesa's driver keeps a few blocks until exit; once SDL unloads it the leak checker can no longer
// name (or suppress) them, so tests that open a GL context keep the driver libraries loaded.
#include <dlfcn.h>

inline void KeepGlDriverLoaded() {
  for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libglapi.so.0",
                          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}
