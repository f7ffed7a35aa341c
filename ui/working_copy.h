// Moving the document between DefinitionText and a file.
#pragma once

#include "definition_document.h"

#include "win32/types.h"

#include <optional>
#include <string>

// Reads the whole open file into DefinitionText, NUL-terminated right after
// the bytes read; the number of bytes when it was read whole. A file longer
// than DefinitionText can hold is not read, and a failed read leaves the
// text empty; either then fails validation.
std::optional<DWORD> ReadDefinitionText(HANDLE file);
// The same for the file at `path`; none also when it cannot be opened.
std::optional<DWORD> ReadDefinitionFile(LPCWSTR path);

// Builds the document from `source` in DefinitionText and replaces the file
// at `path` by it, without its NUL, open to its owner only. False when the
// file cannot be written, with the system's reason in `failure` (when
// given); DefinitionText holds the document all the same.
bool WriteDefinitionFile(LPCWSTR path, Definition_Source source, std::u16string* failure = nullptr);
