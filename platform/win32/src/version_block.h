// The tree of a version record: every block is a length, a value length, a
// type (1 for text), a terminated key, its value and its child blocks, each
// part DWORD-aligned. Reading stays within the bytes given; a damaged block
// is treated as absent.
#pragma once

#include "resource_bytes.h"
#include "win32/types.h"

#include <optional>
#include <string_view>

namespace win32::res {

struct VersionBlock {
    Bytes key; // UTF-16 bytes without the terminator
    bool is_text = false;
    Bytes value;    // for text, the characters including the terminator
    Bytes children; // the child blocks, one after another
};

// The block that starts at offset within bytes.
std::optional<VersionBlock> read_version_block(Bytes bytes, std::size_t offset);

// The block reached from root by path, keys separated by '\' and compared
// without regard to case; the root itself for an empty path or "\".
std::optional<VersionBlock> find_version_block(Bytes root, std::u16string_view path);

} // namespace win32::res
