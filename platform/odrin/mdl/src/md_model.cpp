/*
 * Resolves separator-joined paths in the loaded document and reads property values. find walks
 * through objects only, and find_value narrows its result to a single value or a list entry.
 * node_type and value_text map JSON kinds to the model's node kinds and texts.
 */
#include "md_model.h"

#include "win32/utf8.h"

namespace odrmdl {

const Json* Model::find(std::u16string_view path) const {
    // One leading separator is dropped; an empty path stays at the document itself.
    if (!path.empty() && path.front() == separator)
        path.remove_prefix(1);
    const Json* node = &document;
    while (!path.empty()) {
        const std::size_t end = path.find(separator);
        const std::u16string_view segment = path.substr(0, end);
        // Two separators in a row, or a step into a non-object, name nothing. Example with '\\':
        // "\\a\\b" drops the lead, finds "a", then "b".
        if (segment.empty() || !node->is_object())
            return nullptr;
        // Segments are converted to UTF-8 to match the document's keys.
        const auto child = node->find(win32::utf16_to_utf8(segment));
        if (child == node->end())
            return nullptr;
        node = &*child;
        path = end == std::u16string_view::npos ? std::u16string_view() : path.substr(end + 1);
        if (end != std::u16string_view::npos && path.empty())
            return nullptr; // a trailing separator names nothing
    }
    return node;
}

const Json* Model::find_value(std::u16string_view path, int element) const {
    const Json* node = find(path);
    if (!node || node->is_object())
        return nullptr;
    // md_single_value accepts only a node that is not a list; a list needs an index.
    if (element == md_single_value)
        return node->is_array() ? nullptr : node;
    // Indexes are checked against the list, and entries that are arrays or objects are not values.
    if (element < 0 || !node->is_array() || static_cast<std::size_t>(element) >= node->size())
        return nullptr;
    const Json& entry = (*node)[static_cast<std::size_t>(element)];
    return entry.is_structured() ? nullptr : &entry;
}

MD_Node_Type node_type(const Json& node) {
    if (node.is_object())
        return md_node_folder;
    if (node.is_array())
        return md_node_list;
    return md_node_property;
}

std::u16string value_text(const Json& value) {
    // Text values read without quotes and null reads as empty.
    if (value.is_string())
        return win32::utf8_to_utf16(value.get_ref<const std::string&>());
    if (value.is_null())
        return {};
    return win32::utf8_to_utf16(value.dump());
}

} // namespace odrmdl
