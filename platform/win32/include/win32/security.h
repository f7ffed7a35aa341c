// Security descriptors from their string form, for files that only their
// owner may open. The stand-in knows one descriptor: a protected DACL that
// grants all file access to the owner ("D:P(A;;FA;;;OW)"); a file created
// with it gets the mode 0600.
#pragma once

#include "win32/types.h"

using PSECURITY_DESCRIPTOR = void*;

#define SDDL_REVISION_1 1

extern "C" {
// The descriptor is freed with LocalFree. ERROR_INVALID_PARAMETER for any
// other string or revision.
BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR string, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor,
                                                          PULONG size);
// Frees memory the stand-in handed out; null when done.
HLOCAL LocalFree(HLOCAL memory);
}
