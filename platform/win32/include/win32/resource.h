// Resources of a loaded module: the standard binary resource data that the
// build embeds into every module.
#pragma once

#include "win32/types.h"

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_FONTDIR MAKEINTRESOURCEW(7)
#define RT_FONT MAKEINTRESOURCEW(8)
#define RT_ACCELERATOR MAKEINTRESOURCEW(9)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_MESSAGETABLE MAKEINTRESOURCEW(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_VERSION MAKEINTRESOURCEW(16)
#define RT_DLGINCLUDE MAKEINTRESOURCEW(17)
#define RT_PLUGPLAY MAKEINTRESOURCEW(19)
#define RT_VXD MAKEINTRESOURCEW(20)
#define RT_ANICURSOR MAKEINTRESOURCEW(21)
#define RT_ANIICON MAKEINTRESOURCEW(22)
#define RT_HTML MAKEINTRESOURCEW(23)
#define RT_MANIFEST MAKEINTRESOURCEW(24)

#ifndef MAKELANGID
#define MAKELANGID(primary, sub)                                                                   \
    (static_cast<WORD>((static_cast<WORD>(sub) << 10) | static_cast<WORD>(primary)))
#define PRIMARYLANGID(lang) (static_cast<WORD>(lang) & 0x3ff)
#define LANG_NEUTRAL 0x00
#define SUBLANG_NEUTRAL 0x00
#endif

extern "C" {

// Names and types are ordinals (MAKEINTRESOURCEW, or a text "#123") or texts,
// compared without regard to case. FindResourceW takes the first language the
// module carries; FindResourceExW prefers the given language, then its primary
// language, then the neutral one (language 0 takes any).
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);

// The data of a found resource stays valid while the module is loaded.
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);
BOOL FreeResource(HGLOBAL data);

// Copies string id of the module's string table into buffer, at most size - 1
// characters, always terminated, and returns the number copied (0 and an empty
// text when there is no such string). With size 0, buffer receives a read-only
// pointer to the (unterminated) string inside the resource data, and the
// result is its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);

} // extern "C"
