/*
 * Loads guest_smoke.dll through the Windows loader and looks up smoke_mix by its stdcall-decorated
 * name. When either step fails, it prints the Win32 error code to stderr and returns null.
 */
#include "testing/guest/smoke/smoke_mix.h"

#include <windows.h>

#include <cstdio>

namespace terrain {

smoke_mix_function find_smoke_mix() {
    HMODULE library = LoadLibraryA("guest_smoke.dll");
    if (library == nullptr) {
        std::fprintf(stderr, "LoadLibrary(guest_smoke.dll) failed: error %lu\n", GetLastError());
        return nullptr;
    }
    // In the stdcall decoration, @12 is the byte count of the three 32-bit arguments.
    FARPROC found = GetProcAddress(library, "_smoke_mix@12");
    if (found == nullptr) {
        std::fprintf(stderr, "GetProcAddress(_smoke_mix@12) failed: error %lu\n", GetLastError());
        return nullptr;
    }
    return reinterpret_cast<smoke_mix_function>(reinterpret_cast<void*>(found));
}

}  // namespace terrain
