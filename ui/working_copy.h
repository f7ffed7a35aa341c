// Moving the document between DefinitionText and a file.
#pragma once

#include "definition_document.h"

#include "win32/types.h"

// Reads the whole open file into DefinitionText, NUL-terminated right after
// the bytes read; true when it was read whole. A file longer than
// DefinitionText can hold is not read, and a failed read leaves the text
// empty; either then fails validation.
bool ReadDefinitionText(HANDLE file);

// Creates (or empties) the file at `path`, builds the document from `source`
// in DefinitionText and writes it without its NUL. DefinitionText holds the
// document even when the file cannot be created or written; that is not
// reported.
void WriteDefinitionFile(LPCWSTR path, Definition_Source source);
