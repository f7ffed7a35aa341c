/*
 * Turns a model file into a Model in two steps: read_model_file gets the file's bytes and
 * parse_model parses them. Read, parse and memory failures are turned by fail_load into a ZT_Error
 * whose code says what went wrong and whose detail names the file. A parsed document must be a
 * JSON object, and every member name at every depth is checked before the model is returned.
 */
#include "model_file.h"

#include "odrmdl/md_errors.h"

#include "odrin/exception.h"
#include "odrjson/json_file.h"
#include "win32/utf8.h"

#include <new>

namespace odrmdl {

namespace {

// Larger files are refused rather than read into memory.
constexpr std::size_t max_file_size = 16 * 1024 * 1024;

// The detail is "place: reason" in UTF-16, so a bad name reads as "member <pointer>: a node name
// must not be empty or hold the path separator".
[[noreturn]] void fail_damaged(std::u16string_view file, const std::string& place,
                               const std::string& reason) {
    fail_load(md_error_file_damaged,
              md_failure_detail(file, win32::utf8_to_utf16(place + ": " + reason)));
}

// Every node is reached by a path of names joined by the separator, so a
// name that is empty or holds the separator would name no node, or another.
void check_node_names(std::u16string_view file, const Json& folder, const odrjson::Pointer& at,
                      WCHAR separator) {
    // Recursion enters only object children, so names inside arrays are never checked.
    for (const auto& [name, child] : folder.items()) {
        const odrjson::Pointer place = at / name;
        if (name.empty() || win32::utf8_to_utf16(name).find(separator) != std::u16string::npos)
            fail_damaged(file, "member " + place.to_string(),
                         "a node name must not be empty or hold the path separator");
        if (child.is_object())
            check_node_names(file, child, place, separator);
    }
}

} // namespace

void fail_load(std::int32_t code, const std::u16string& detail) {
    throw ZT_Error(nullptr, code, u"MD_Object::load", detail.c_str(), md_revision);
}

std::string read_model_file(std::u16string_view file) {
    using Fault = odrjson::File_Error::Fault;
    try {
        return odrjson::read_file(std::u16string(file).c_str(), max_file_size);
    } catch (const odrjson::File_Error& error) {
        // An oversized file counts as damaged rather than unopenable.
        if (error.fault() == Fault::too_large)
            fail_load(md_error_file_damaged, md_failure_detail(file, u"file too large"));
        if (error.fault() == Fault::not_a_file)
            fail_load(md_error_file_open, md_failure_detail(file, u"is not a regular file"));
        // Any other fault: cannot_open gives "cannot be opened", and everything else gives "cannot
        // be read".
        fail_load(md_error_file_open,
                  md_failure_detail(file, error.fault() == Fault::cannot_open ? u"cannot be opened"
                                                                              : u"cannot be read"));
    } catch (const std::bad_alloc&) {
        fail_load(md_error_memory, md_failure_detail(file, u"out of memory"));
    }
}

std::unique_ptr<Model> parse_model(std::u16string_view file, std::string_view text,
                                   WCHAR separator) {
    // Declared outside the try so that it is still in scope for the checks below; make_unique sits
    // inside the try so that its bad_alloc becomes md_error_memory.
    std::unique_ptr<Model> model;
    try {
        model = std::make_unique<Model>();
        model->separator = separator;
        model->document = odrjson::parse(text);
    } catch (const odrjson::Error& error) {
        fail_damaged(file, error.place(), error.what());
    } catch (const std::bad_alloc&) {
        fail_load(md_error_memory, md_failure_detail(file, u"out of memory"));
    }
    // The place reported is the first non-whitespace character, where the non-object value starts.
    if (!model->document.is_object())
        fail_damaged(file, odrjson::text_place(text, text.find_first_not_of(" \t\r\n")),
                     "the document must be an object of nodes");
    // The empty pointer is the root, so places read as "/name/child".
    check_node_names(file, model->document, odrjson::Pointer(), separator);
    return model;
}

} // namespace odrmdl
