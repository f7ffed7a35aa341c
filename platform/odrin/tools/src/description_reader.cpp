/*
 * Wraps a loaded MD_Object with typed reads. Each read that fails calls damaged, which throws a
 * file-damaged error naming the file and the node path, with the element index in brackets for
 * list elements. A read therefore either returns a valid value or does not return at all.
 */
#include "description_reader.h"

#include "loader_error.h"

#include <cmath>

namespace odrtools {

namespace {

// md_single_value gives no suffix; element 3 gives "[3]", its ASCII digits widened to UTF-16.
std::u16string element_suffix(int element) {
    if (element == md_single_value)
        return {};
    std::u16string digits;
    for (const char c : std::to_string(element))
        digits += static_cast<char16_t>(c);
    return u"[" + digits + u"]";
}

} // namespace

std::u16string node_path(std::u16string_view folder, std::u16string_view name) {
    std::u16string path(folder);
    path += u'\\';
    path += name;
    return path;
}

Description_Reader::Description_Reader(const MD_Object& model, std::u16string_view file)
    : m_model(model), m_file(file) {}

// The detail is "key: what", placed in the file's failure text.
void Description_Reader::damaged(std::u16string_view key, std::u16string_view what) const {
    std::u16string place(key);
    place += u": ";
    place += what;
    const std::u16string detail = md_failure_detail(m_file, place);
    fail_loader(md_error_file_damaged, detail.c_str());
}

std::vector<std::u16string> Description_Reader::folders(std::u16string_view folder) const {
    const std::u16string path(folder);
    const std::unique_ptr<MD_Iterator> iterator(m_model.newIterator(path.c_str(), md_iterate_all));
    // A missing folder yields no iterator and counts as damage.
    if (!iterator)
        damaged(folder, u"folder expected");
    std::vector<std::u16string> names;
    int type = md_node_none;
    while (const WCHAR* name = iterator->nextNode(type)) {
        // A single child that is not a folder fails the whole read.
        if (type != md_node_folder)
            damaged(node_path(folder, name), u"folder expected");
        names.emplace_back(name);
    }
    return names;
}

int Description_Reader::count(std::u16string_view list) const {
    const std::u16string path(list);
    if (m_model.getNodeType(path.c_str()) != md_node_list)
        damaged(list, u"list expected");
    // The count is taken only after the node is confirmed to be a list.
    return m_model.getPropertyCount(path.c_str());
}

ZT_String Description_Reader::text(std::u16string_view key, int element) const {
    const std::u16string path(key);
    const int size = m_model.getPropertySize(path.c_str(), element);
    // The size is in bytes, so 10 bytes make 5 UTF-16 units.
    std::u16string value(static_cast<std::size_t>(size / 2), u'\0');
    // The size counts no terminator, so the read fills the text exactly.
    if (!m_model.GetProperty(path.c_str(), value.data(), size, element))
        damaged(path + element_suffix(element), u"text expected");
    return ZT_String(value);
}

std::int32_t Description_Reader::long_value(std::u16string_view key) const {
    const std::u16string path(key);
    std::int32_t value = 0;
    if (!m_model.getLongProperty(path.c_str(), md_single_value, value))
        damaged(key, u"32-bit integer expected");
    return value;
}

bool Description_Reader::bool_value(std::u16string_view key) const {
    const std::u16string path(key);
    bool value = false;
    if (!m_model.getBoolProperty(path.c_str(), md_single_value, value))
        damaged(key, u"true or false expected");
    return value;
}

double Description_Reader::number(std::u16string_view key, int element) const {
    const std::u16string path(key);
    double value = 0;
    // NaN and infinities are refused like a missing number.
    if (!m_model.getFloatProperty(path.c_str(), element, value) || !std::isfinite(value))
        damaged(path + element_suffix(element), u"number expected");
    return value;
}

} // namespace odrtools
