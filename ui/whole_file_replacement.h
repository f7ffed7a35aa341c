// Replacing a file only whole, so that whoever opens it finds either what it
// held or all of the new bytes, also after a full disk or a crash.
#pragma once

#include "win32/types.h"

// Writes `size` bytes to a new file beside `path` (made by this call, open to
// its owner only), flushes it to the disk and renames it over `path`; a link
// at `path` is replaced, never followed. False when a step fails: the new
// file is then removed and `path` keeps what it held.
bool ReplaceFileWhole(LPCWSTR path, const void* bytes, DWORD size);
