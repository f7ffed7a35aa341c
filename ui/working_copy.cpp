#include "working_copy.h"

#include "definition_file.h"
#include "ui_state.h"

bool ReadDefinitionText(HANDLE file) {
    const DWORD length = GetFileLength(file);
    DefinitionText[0] = '\0';
    // The length is the size's low 32 bits: a file of 4 GiB or more must not
    // pass for its first bytes.
    DWORD size_high = 0;
    GetFileSize(file, &size_high);
    if (length >= definition_text_capacity || size_high != 0)
        return false;
    if (ReadWholeBuffer(file, DefinitionText, length) != length) {
        DefinitionText[0] = '\0';
        return false;
    }
    DefinitionText[length] = '\0';
    return true;
}

void WriteDefinitionFile(LPCWSTR path, Definition_Source source) {
    // Created before the text is built, as the file is replaced either way.
    const Definition_File file(CreateFileAlways(path));
    const std::size_t length = WriteDefinitionText(source);
    if (file.is_open())
        WriteWholeBuffer(file.get(), DefinitionText, static_cast<DWORD>(length));
}
