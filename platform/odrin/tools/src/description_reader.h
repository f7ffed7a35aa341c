// Required reads from a loaded description: each names what it wants, and
// a node that is missing or of the wrong kind throws a ZT_Error
// (md_error_file_damaged) naming the file and the node.
#pragma once

#include "odrmdl/md_object.h"

#include "odrin/zt_string.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace odrtools {

// Node paths of the description, joined with '\'.
std::u16string node_path(std::u16string_view folder, std::u16string_view name);

class Description_Reader {
  public:
    Description_Reader(const MD_Object& model, std::u16string_view file);

    // Names of the children of `folder`, which must all be folders.
    std::vector<std::u16string> folders(std::u16string_view folder) const;
    int count(std::u16string_view list) const;
    ZT_String text(std::u16string_view key, int element = md_single_value) const;
    std::int32_t long_value(std::u16string_view key) const;
    bool bool_value(std::u16string_view key) const;
    double number(std::u16string_view key, int element = md_single_value) const;

    [[noreturn]] void damaged(std::u16string_view key, std::u16string_view what) const;

  private:
    const MD_Object& m_model;
    std::u16string m_file;
};

} // namespace odrtools
