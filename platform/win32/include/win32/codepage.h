// Conversion between UTF-16 and the code pages (through the C library's iconv).
#pragma once

#include "win32/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_THREAD_ACP 3
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_ERR_INVALID_CHARS 0x00000008
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_NO_BEST_FIT_CHARS 0x00000400

extern "C" {
// The ANSI code page: 1252 unless a test chose another.
UINT GetACP();
// A count of -1 takes the text up to and including its terminator. An output
// size of 0 asks for the size needed; a smaller buffer than needed fails with
// ERROR_INSUFFICIENT_BUFFER and receives nothing. Characters the code page
// lacks become the default character ('?' unless one is given) and set
// *used_default_char.
int WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR wide_text, int wide_count, LPSTR bytes,
                        int byte_size, LPCSTR default_char, BOOL* used_default_char);
int MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR bytes, int byte_count, LPWSTR wide_text,
                        int wide_size);
}
