#pragma once
// The few functions of the system's C runtime (msvcrt.dll) and of KERNEL32 that the host
// calls, declared from their documented signatures: no Microsoft header or library is
// used. msvcrt.def and kernel32.def beside this file make the import libraries.
#include <stddef.h>
#include <stdarg.h>

extern "C" {
// msvcrt.dll, cdecl.
void* malloc(size_t size);
void* realloc(void* block, size_t size);
void free(void* block);
void* memcpy(void* to, const void* from, size_t size);
void* memset(void* to, int value, size_t size);
int memcmp(const void* a, const void* b, size_t size);
size_t strlen(const char* text);
int strcmp(const char* a, const char* b);
long strtol(const char* text, char** end, int base);
// Writes at most `size` bytes; returns -1 when the text did not fit (then no NUL is written).
int _vsnprintf(char* buffer, size_t size, const char* format, va_list arguments);
int _open(const char* path, int flags, ...);
int _read(int file, void* buffer, unsigned size);
int _write(int file, const void* buffer, unsigned size);
int _close(int file);
int _setmode(int file, int mode);
int __getmainargs(int* argc, char*** argv, char*** environment, int expand_wildcards, int* startup_info);
[[noreturn]] void exit(int status);

// KERNEL32, stdcall.
__declspec(dllimport) void* __stdcall LoadLibraryA(const char* file_name);
__declspec(dllimport) void* __stdcall GetProcAddress(void* module, const char* name);
__declspec(dllimport) int __stdcall FreeLibrary(void* module);
__declspec(dllimport) unsigned long __stdcall GetLastError();
}

namespace terrain {

inline constexpr int standard_output = 1;
inline constexpr int standard_error = 2;
inline constexpr int open_read_only = 0x0000;
inline constexpr int open_binary = 0x8000;  // also _setmode's "no \r\n translation"

}  // namespace terrain
