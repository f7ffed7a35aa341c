// The loaded model: the parsed document and the separator of its paths.
#pragma once

#include "odrmdl/md_object.h"

#include "odrjson/json_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace odrmdl {

// Keeps the members of every folder in file order.
using Json = odrjson::Json;

struct Model {
    Json document;
    WCHAR separator;

    // The node at `path`; null when there is none.
    const Json* find(std::u16string_view path) const;
    // The property value at `path`: its one value (element md_single_value)
    // or entry `element` of a list. Null when absent or not a value.
    const Json* find_value(std::u16string_view path, int element) const;
};

MD_Node_Type node_type(const Json& node);

// The text a property value reads as.
std::u16string value_text(const Json& value);

} // namespace odrmdl
