// Names of the user and the computer, and the system's version.
#pragma once

#include "win32/types.h"

#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256
#define VER_PLATFORM_WIN32_NT 2
#define VER_NT_WORKSTATION 1

struct OSVERSIONINFOW {
    DWORD dwOSVersionInfoSize;
    DWORD dwMajorVersion;
    DWORD dwMinorVersion;
    DWORD dwBuildNumber;
    DWORD dwPlatformId;
    WCHAR szCSDVersion[128];
};
static_assert(sizeof(OSVERSIONINFOW) == 276);
static_assert(offsetof(OSVERSIONINFOW, dwPlatformId) == 16);
static_assert(offsetof(OSVERSIONINFOW, szCSDVersion) == 20);

struct OSVERSIONINFOEXW : OSVERSIONINFOW {
    WORD wServicePackMajor;
    WORD wServicePackMinor;
    WORD wSuiteMask;
    BYTE wProductType;
    BYTE wReserved;
};
static_assert(sizeof(OSVERSIONINFOEXW) == 284);

using LPOSVERSIONINFOW = OSVERSIONINFOW*;
using LPOSVERSIONINFOEXW = OSVERSIONINFOEXW*;

extern "C" {
// *size: in, the buffer's size; out, the name's length with its terminator.
// A short buffer fails with ERROR_INSUFFICIENT_BUFFER.
BOOL GetUserNameW(LPWSTR buffer, LPDWORD size);
// *size: in, the buffer's size; out, the name's length without its
// terminator, or on ERROR_BUFFER_OVERFLOW the size needed with it.
BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size);
// Fills a structure whose size field is 276 (OSVERSIONINFOW) or 284
// (OSVERSIONINFOEXW).
BOOL GetVersionExW(LPOSVERSIONINFOW info);
DWORD GetCurrentProcessId();
// The session of a running process; ERROR_INVALID_PARAMETER when no process
// has that id. Every process of this machine is in session 1.
BOOL ProcessIdToSessionId(DWORD process_id, DWORD* session_id);
}
