/*
 * Reads a definition file whole into DefinitionText and reports its length, or builds the document
 * there and replaces the file by it.
 */
#include "working_copy.h"

#include "definition_file.h"
#include "ui_state.h"

#include "staged_rewrite.h"

std::optional<DWORD> ReadDefinitionText(HANDLE file) {
    const DWORD length = GetFileLength(file);
    // Cleared first, so a file that is refused leaves the text empty.
    DefinitionText[0] = '\0';
    // The length is the size's low 32 bits: a file of 4 GiB or more must not
    // pass for its first bytes.
    DWORD size_high = 0;
    GetFileSize(file, &size_high);
    // Refused at the capacity itself because a byte must stay free for the terminator written
    // after the text; 45,056 bytes is refused and 45,055 is read.
    if (length >= definition_text_capacity || size_high != 0)
        return std::nullopt;
    if (ReadWholeBuffer(file, DefinitionText, length) != length) {
        DefinitionText[0] = '\0';
        return std::nullopt;
    }
    DefinitionText[length] = '\0';
    return length;
}

std::optional<DWORD> ReadDefinitionFile(LPCWSTR path) {
    const Definition_File file(OpenFileForRead(path));
    return file.is_open() ? ReadDefinitionText(file.get()) : std::nullopt;
}

bool WriteDefinitionFile(LPCWSTR path, Definition_Source source, std::u16string* failure) {
    const std::size_t length = WriteDefinitionText(source);
    return ReplaceFileWhole(path, DefinitionText, static_cast<DWORD>(length),
                            Staged_Access::owner_only, failure);
}
