// Basic Windows data types as the 64-bit target defines them.
#pragma once

#include <cstddef>
#include <cstdint>

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using ULONG = std::uint32_t;
using UINT = unsigned int;
using INT = int;
using SHORT = std::int16_t;
using USHORT = std::uint16_t;
using LONGLONG = std::int64_t;
using ULONGLONG = std::uint64_t;
using INT_PTR = std::intptr_t;
using UINT_PTR = std::uintptr_t;
using LONG_PTR = std::intptr_t;
using ULONG_PTR = std::uintptr_t;
using DWORD_PTR = ULONG_PTR;
using SIZE_T = std::size_t;
using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;
using ATOM = WORD;
using COLORREF = DWORD;
using errno_t = int;

// Wide characters are UTF-16 on the target; wchar_t is 32 bits here.
using WCHAR = char16_t;
using CHAR = char;
using LPWSTR = WCHAR*;
using LPCWSTR = const WCHAR*;
using LPSTR = CHAR*;
using LPCSTR = const CHAR*;
using LPVOID = void*;
using LPCVOID = const void*;
using PVOID = void*;
using LPBYTE = BYTE*;
using LPDWORD = DWORD*;
using PLONG = LONG*;
using PULONG = ULONG*;

using HANDLE = void*;
// Each handle kind gets its own incomplete struct type. An HWND therefore cannot be passed where
// an HDC or HMENU is expected without a cast, and because the struct is never completed, the
// pointer can only be stored, compared and passed on.
#define VELKO_DECLARE_HANDLE(name)                                                                 \
    struct name##__;                                                                               \
    using name = name##__*
VELKO_DECLARE_HANDLE(HINSTANCE);
VELKO_DECLARE_HANDLE(HWND);
VELKO_DECLARE_HANDLE(HRSRC);
VELKO_DECLARE_HANDLE(HDC);
VELKO_DECLARE_HANDLE(HBRUSH);
VELKO_DECLARE_HANDLE(HPEN);
VELKO_DECLARE_HANDLE(HFONT);
VELKO_DECLARE_HANDLE(HBITMAP);
VELKO_DECLARE_HANDLE(HPALETTE);
VELKO_DECLARE_HANDLE(HICON);
VELKO_DECLARE_HANDLE(HMENU);
VELKO_DECLARE_HANDLE(HCURSOR);
#undef VELKO_DECLARE_HANDLE
using HMODULE = HINSTANCE;
using HGLOBAL = HANDLE;
using HLOCAL = HANDLE;
using HGDIOBJ = void*;

using FARPROC = LONG_PTR (*)();

#define WINAPI
#define CALLBACK
#define APIENTRY

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
// The all-ones pointer is distinct from a null handle, so a test against null does not catch it; a
// handle has to be compared with this value as well.
#define INVALID_HANDLE_VALUE (reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1)))

// Only the lower 32 bits of the argument count. For 0x12345678, LOWORD gives 0x5678 and HIWORD
// gives 0x1234; bits above 31 of a 64-bit value are dropped.
#define LOWORD(l) (static_cast<WORD>(static_cast<DWORD_PTR>(l) & 0xffff))
#define HIWORD(l) (static_cast<WORD>((static_cast<DWORD_PTR>(l) >> 16) & 0xffff))
// a becomes the low word and b the high word, each masked to 16 bits first: MAKELONG(0x5678,
// 0x1234) is 0x12345678. The final cast to the signed LONG makes any high word of 0x8000 or more
// give a negative value.
#define MAKELONG(a, b)                                                                             \
    (static_cast<LONG>(                                                                            \
        static_cast<WORD>(static_cast<DWORD_PTR>(a) & 0xffff) |                                    \
        (static_cast<DWORD>(static_cast<WORD>(static_cast<DWORD_PTR>(b) & 0xffff)) << 16)))
// A 16-bit resource id travels in a pointer-sized value below 0x10000, so ids and name strings
// share one LPWSTR parameter. IS_INTRESOURCE tells them apart by the bits above 15 being zero. The
// WORD cast truncates, so MAKEINTRESOURCEW(0x10001) is the id 1.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)

// Error codes the stand-ins report through GetLastError.
#define ERROR_SUCCESS 0L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_NOT_SAME_DEVICE 17L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_GEN_FAILURE 31L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_HANDLE_EOF 38L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_BUFFER_OVERFLOW 111L
#define ERROR_NEGATIVE_SEEK 131L
#define ERROR_BAD_EXE_FORMAT 193L
// Opening for reading something that is not a regular file (a FIFO, a device).
#define ERROR_BAD_FILE_TYPE 222L
#define ERROR_PIPE_NOT_CONNECTED 233L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_FILENAME_EXCED_RANGE 206L
#define ERROR_INVALID_FLAGS 1004L
#define ERROR_DLL_INIT_FAILED 1114L
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_NO_UNICODE_TRANSLATION 1113L
#define ERROR_INVALID_MSGBOX_STYLE 1158L

extern "C" {
DWORD GetLastError();
void SetLastError(DWORD code);
}
