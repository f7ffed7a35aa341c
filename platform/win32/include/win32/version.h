// Version records of module files. The constants are plain macros so that
// resource scripts (RC_INVOKED) can use them too.
#pragma once

#define VS_VERSION_INFO 1
#define VS_FFI_SIGNATURE 0xFEEF04BDL
#define VS_FFI_STRUCVERSION 0x00010000L
#define VS_FFI_FILEFLAGSMASK 0x0000003FL

#define VS_FF_DEBUG 0x00000001L
#define VS_FF_PRERELEASE 0x00000002L
#define VS_FF_PATCHED 0x00000004L
#define VS_FF_PRIVATEBUILD 0x00000008L
#define VS_FF_INFOINFERRED 0x00000010L
#define VS_FF_SPECIALBUILD 0x00000020L

#define VOS_UNKNOWN 0x00000000L
#define VOS_NT 0x00040000L
#define VOS__WINDOWS32 0x00000004L
#define VOS_NT_WINDOWS32 0x00040004L

#define VFT_UNKNOWN 0x00000000L
#define VFT_APP 0x00000001L
#define VFT_DLL 0x00000002L
#define VFT_DRV 0x00000003L
#define VFT_FONT 0x00000004L
#define VFT_STATIC_LIB 0x00000007L
#define VFT2_UNKNOWN 0x00000000L

#ifndef RC_INVOKED

#include "win32/types.h"

#include <cstddef>

// The fixed part of a version record (the value of its root block).
struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(offsetof(VS_FIXEDFILEINFO, dwSignature) == 0);
static_assert(offsetof(VS_FIXEDFILEINFO, dwStrucVersion) == 4);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileVersionMS) == 8);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileVersionLS) == 12);
static_assert(offsetof(VS_FIXEDFILEINFO, dwProductVersionMS) == 16);
static_assert(offsetof(VS_FIXEDFILEINFO, dwProductVersionLS) == 20);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileFlagsMask) == 24);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileFlags) == 28);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileOS) == 32);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileType) == 36);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileSubtype) == 40);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileDateMS) == 44);
static_assert(offsetof(VS_FIXEDFILEINFO, dwFileDateLS) == 48);
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

extern "C" {

// Size in bytes of the version record of the module file, 0 when it has none.
// *handle is set to 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR file_name, LPDWORD handle);

// Copies the version record into data. Fails with ERROR_INSUFFICIENT_BUFFER,
// writing nothing, when size is smaller than GetFileVersionInfoSizeW's answer.
BOOL GetFileVersionInfoW(LPCWSTR file_name, DWORD handle, DWORD size, LPVOID data);

// Looks up a value in a record read by GetFileVersionInfoW:
//   "\"                                   the VS_FIXEDFILEINFO
//   "\VarFileInfo\Translation"            DWORDs of language | code page << 16
//   "\StringFileInfo\<lang><cp>\<name>"   a terminated text; *length in characters
// *value points into block; *length is in bytes for binary values.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length);

} // extern "C"

#endif // RC_INVOKED
