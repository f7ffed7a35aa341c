/*
 * Carries out the plot-model reader's public calls over a loaded Model. Both loads check their
 * arguments, build a Model from the file or the given text and hand it over through install.
 * install reports each ZT_Exception to the error handler and rethrows it, so the earlier model
 * stays when building fails. Before any load has succeeded, every query answers not found (null,
 * md_node_none, 0 or false); otherwise it resolves paths through Model::find or find_value and
 * converts values with value_text.
 */
#include "odrmdl/md_object.h"

#include "md_model.h"
#include "model_file.h"
#include "odrmdl/md_errors.h"

#include "odrin/exception.h"

#include "win32/utf8.h"

#include <climits>
#include <limits>
#include <new>

namespace {

// A null text reads as empty: a null path names the top folder, and a null file name fails the
// argument check.
std::u16string_view or_empty(const WCHAR* text) {
    return text ? std::u16string_view(text) : std::u16string_view();
}

const odrmdl::Json* value_at(const odrmdl::Model* model, const WCHAR* key, int element) {
    return model ? model->find_value(or_empty(key), element) : nullptr;
}

void check_load_arguments(std::u16string_view file, int file_type, const WCHAR* separator) {
    // The checks run in order; an empty name is reported without a file in the detail.
    if (file.empty())
        odrmdl::fail_load(md_error_argument, u"no file name");
    if (file_type != md_file_type_description)
        odrmdl::fail_load(md_error_argument, md_failure_detail(file, u"unknown file type"));
    if (or_empty(separator).size() != 1)
        odrmdl::fail_load(md_error_argument,
                          md_failure_detail(file, u"separator must be one character"));
}

} // namespace

MD_Object::MD_Object(ZT_Smart_Pointer<ZT_Error_Handler> error_handler)
    : m_error_handler(std::move(error_handler)) {}

MD_Object::~MD_Object() = default;

void MD_Object::load(const WCHAR* path, int file_type, const WCHAR* separator) {
    const std::u16string_view file = or_empty(path);
    // install runs the lambda at once, so capturing the views by reference is enough.
    install([&] {
        check_load_arguments(file, file_type, separator);
        return odrmdl::parse_model(file, odrmdl::read_model_file(file), separator[0]);
    });
}

void MD_Object::load_text(std::string_view text, const WCHAR* name, int file_type,
                          const WCHAR* separator) {
    const std::u16string_view file = or_empty(name);
    install([&] {
        check_load_arguments(file, file_type, separator);
        return odrmdl::parse_model(file, text, separator[0]);
    });
}

// m_model is replaced only if build returns; a throw skips the assignment. Exceptions other than
// ZT_Exception pass through unreported.
template <class Build> void MD_Object::install(Build&& build) {
    try {
        m_model = build();
    } catch (const ZT_Exception& error) {
        zd_report_error(m_error_handler, error);
        throw;
    }
}

MD_Iterator* MD_Object::newIterator(const WCHAR* node_path, int selection) const {
    // An unknown selection gives null, just as a missing folder does.
    if (!m_model || (selection != md_iterate_folders && selection != md_iterate_all))
        return nullptr;
    const odrmdl::Json* folder = m_model->find(or_empty(node_path));
    if (!folder || !folder->is_object())
        return nullptr;
    // Allocation failures while copying names or making the iterator become null; the caller owns
    // the returned iterator.
    try {
        std::vector<MD_Iterator::Entry> entries;
        for (const auto& [name, child] : folder->items()) {
            const MD_Node_Type type = odrmdl::node_type(child);
            // With md_iterate_folders, properties and lists are skipped.
            if (selection == md_iterate_all || type == md_node_folder)
                entries.push_back({win32::utf8_to_utf16(name), type});
        }
        return new MD_Iterator(std::move(entries));
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

MD_Node_Type MD_Object::getNodeType(const WCHAR* node_path) const {
    const odrmdl::Json* node = m_model ? m_model->find(or_empty(node_path)) : nullptr;
    return node ? odrmdl::node_type(*node) : md_node_none;
}

int MD_Object::getPropertySize(const WCHAR* key, int element) const {
    const odrmdl::Json* value = value_at(m_model.get(), key, element);
    if (!value)
        return 0;
    const std::size_t length = odrmdl::value_text(*value).size();
    // The size counts UTF-16 units twice; a length above INT_MAX / 2 would overflow and answers 0.
    // Example: "360" gives 6.
    return length > INT_MAX / 2 ? 0 : static_cast<int>(2 * length);
}

bool MD_Object::GetProperty(const WCHAR* key, WCHAR* buffer, int byte_count, int element) const {
    if (!buffer || byte_count < 0)
        return false;
    // capacity counts whole WCHARs, so an odd byte count loses its last byte.
    const std::size_t capacity = static_cast<std::size_t>(byte_count) / 2;
    const odrmdl::Json* value = value_at(m_model.get(), key, element);
    const std::u16string text = value ? odrmdl::value_text(*value) : std::u16string();
    // A text that fills the buffer exactly is accepted without a terminator; for example, 6 bytes
    // hold "360".
    if (!value || text.size() > capacity) {
        if (capacity > 0)
            buffer[0] = u'\0';
        return false;
    }
    std::copy(text.begin(), text.end(), buffer);
    if (text.size() < capacity)
        buffer[text.size()] = u'\0';
    return true;
}

int MD_Object::getPropertyCount(const WCHAR* key) const {
    const odrmdl::Json* node = m_model ? m_model->find(or_empty(key)) : nullptr;
    // An object is a folder, not a property, so it counts 0; counts beyond INT_MAX are clamped.
    if (!node || node->is_object())
        return 0;
    if (!node->is_array())
        return 1;
    return node->size() > INT_MAX ? INT_MAX : static_cast<int>(node->size());
}

bool MD_Object::getLongProperty(const WCHAR* key, int element, std::int32_t& value) const {
    const odrmdl::Json* found = value_at(m_model.get(), key, element);
    if (!found)
        return false;
    // Both integer kinds are checked against the int32 range; floats are refused even when whole,
    // such as 2.0.
    if (found->is_number_unsigned()) {
        const auto number = found->get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            return false;
        value = static_cast<std::int32_t>(number);
        return true;
    }
    if (!found->is_number_integer())
        return false;
    const auto number = found->get<std::int64_t>();
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return false;
    value = static_cast<std::int32_t>(number);
    return true;
}

bool MD_Object::getFloatProperty(const WCHAR* key, int element, double& value) const {
    const odrmdl::Json* found = value_at(m_model.get(), key, element);
    // Integers count as numbers and are converted to double.
    if (!found || !found->is_number())
        return false;
    value = found->get<double>();
    return true;
}

bool MD_Object::getBoolProperty(const WCHAR* key, int element, bool& value) const {
    const odrmdl::Json* found = value_at(m_model.get(), key, element);
    if (!found || !found->is_boolean())
        return false;
    value = found->get<bool>();
    return true;
}
