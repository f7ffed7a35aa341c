// UTF-16 string routines of the C run time and the Windows API, and
// printf-style formatting into UTF-16 buffers.
#pragma once

#include "win32/types.h"

#include <cerrno>
#include <cstdarg>

#define _TRUNCATE (static_cast<size_t>(-1))
#define STRUNCATE 80
#define _NLSCMPERROR 0x7fffffff

// Overloads of the C library's names for UTF-16 (its own take wchar_t).
size_t wcslen(LPCWSTR text);
size_t wcsnlen(LPCWSTR text, size_t max_count);
int wcscmp(LPCWSTR left, LPCWSTR right);
int wcsncmp(LPCWSTR left, LPCWSTR right, size_t count);
const WCHAR* wcschr(LPCWSTR text, WCHAR c);
WCHAR* wcschr(LPWSTR text, WCHAR c);
const WCHAR* wcsrchr(LPCWSTR text, WCHAR c);
WCHAR* wcsrchr(LPWSTR text, WCHAR c);

extern "C" {
// Copies bounded by the destination size: a null argument is EINVAL, a text
// that does not fit is ERANGE; both leave the destination empty. With count
// _TRUNCATE, wcsncpy_s copies what fits and returns STRUNCATE when it cut.
errno_t wcscpy_s(LPWSTR dest, size_t dest_size, LPCWSTR src);
errno_t wcscat_s(LPWSTR dest, size_t dest_size, LPCWSTR src);
errno_t wcsncpy_s(LPWSTR dest, size_t dest_size, LPCWSTR src, size_t count);

// Comparison without regard to case (ordinal, on simple case folding of the
// Latin, Greek and Cyrillic letters). _wcsicmp answers _NLSCMPERROR for a
// null argument; lstrcmpiW and lstrcmpW sort null before any text and answer
// -1, 0 or 1.
int _wcsicmp(LPCWSTR left, LPCWSTR right);
int _wcsnicmp(LPCWSTR left, LPCWSTR right, size_t count);
int lstrcmpiW(LPCWSTR left, LPCWSTR right);
int lstrcmpW(LPCWSTR left, LPCWSTR right);
int lstrlenW(LPCWSTR text);

// Formatting as the target's C run time does it: %s and %c are wide, %S and
// %C narrow (ANSI code page); h, l (32 bits), ll, I64, z and I size the
// integers; flags, width and precision as in printf. Returns the characters
// written without the terminator, or -1 (buffer emptied) when the text does
// not fit, the format is bad or an argument is null. Never writes past size.
int swprintf_s(LPWSTR buffer, size_t size, LPCWSTR format, ...);
int vswprintf_s(LPWSTR buffer, size_t size, LPCWSTR format, va_list args);
// Characters the formatted text needs, without the terminator; -1 for a bad
// format.
int _scwprintf(LPCWSTR format, ...);
int _vscwprintf(LPCWSTR format, va_list args);
}
