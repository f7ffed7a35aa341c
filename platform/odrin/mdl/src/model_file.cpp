#include "model_file.h"

#include "load_failure.h"
#include "odrmdl/md_errors.h"

#include "odrin/exception.h"

#include "host_path.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>

namespace odrmdl {

namespace {

// Larger files are refused rather than read into memory.
constexpr std::streamoff max_file_size = 16 * 1024 * 1024;

} // namespace

void fail_load(std::int32_t code, const std::u16string& detail) {
    throw ZT_Error(nullptr, code, u"MD_Object::load", detail.c_str(), md_revision);
}

std::string read_model_file(std::u16string_view file) {
    const std::string host_path = win32::to_host_path(file);
    std::error_code status_error;
    if (!std::filesystem::is_regular_file(host_path, status_error))
        fail_load(md_error_file_open, md_failure_detail(file, u"cannot be opened"));
    std::ifstream stream(host_path, std::ios::binary | std::ios::ate);
    if (!stream)
        fail_load(md_error_file_open, md_failure_detail(file, u"cannot be opened"));
    const std::streamoff size = stream.tellg();
    if (size < 0)
        fail_load(md_error_file_open, md_failure_detail(file, u"cannot be read"));
    if (size > max_file_size)
        fail_load(md_error_file_damaged, md_failure_detail(file, u"file too large"));
    stream.seekg(0);
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
    } catch (const std::bad_alloc&) {
        fail_load(md_error_memory, md_failure_detail(file, u"out of memory"));
    }
    if (stream.bad())
        fail_load(md_error_file_open, md_failure_detail(file, u"cannot be read"));
    return text;
}

std::unique_ptr<Model> parse_model(std::u16string_view file, const std::string& text,
                                   WCHAR separator) {
    std::unique_ptr<Model> model;
    try {
        model = std::make_unique<Model>();
        model->separator = separator;
        model->document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts from 1 and names the byte it stopped at.
        const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        fail_load(md_error_file_damaged,
                  md_failure_detail(
                      file, damage_text(place_of(text, offset), parser_reason(error.what()))));
    } catch (const std::bad_alloc&) {
        fail_load(md_error_memory, md_failure_detail(file, u"out of memory"));
    }
    if (!model->document.is_object()) {
        const std::size_t first = text.find_first_not_of(" \t\r\n");
        fail_load(md_error_file_damaged,
                  md_failure_detail(file, damage_text(place_of(text, first),
                                                      "the document must be an object of nodes")));
    }
    return model;
}

} // namespace odrmdl
