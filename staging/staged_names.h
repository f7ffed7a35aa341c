// The names of staged files: beside the target, hidden, carrying the writing
// process's id and a count, so that a later writer can tell the files a
// process left when it died from those still being written.
#pragma once

#include "win32/types.h"

#include <string>
#include <string_view>

// ".<name>.~<pid>-<count>" in the target's folder (eight hex digits each).
std::u16string StagedName(LPCWSTR target, DWORD process_id, DWORD count);

// True when `file_name` (a name without folder) is a staged file's name.
bool IsStagedName(std::u16string_view file_name);

// Removes the staged files of `target` whose writer is gone: a process of
// that id no longer runs, or, for this process's own id, no handle of it
// holds the file open (a process that died before this one took its id).
void RemoveLeftoverStagedFiles(LPCWSTR target);
