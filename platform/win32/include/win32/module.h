// Loading of modules (shared objects standing in for DLLs) and their exports.
#pragma once

#include "win32/types.h"

#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1

extern "C" {
// Loads a module and runs its start-up (an exported DllMain of the module
// itself) on first load. Bare names are searched in the host executable's
// folder, then the current folder; a name without extension gets ".dll".
HMODULE LoadLibraryW(LPCWSTR file_name);
// Drops one load; the last one runs the module's DllMain detach and unloads it.
BOOL FreeLibrary(HMODULE module);
FARPROC GetProcAddress(HMODULE module, LPCSTR proc_name);
// Full path of a loaded module, or of the host executable for a null module,
// in Windows form. A short buffer gets a cut, terminated path; the result is
// then the buffer size and the last error ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR file_name, DWORD size);
// The host executable for null, else a loaded module by file name or full path
// (without taking a load).
HMODULE GetModuleHandleW(LPCWSTR module_name);
}
