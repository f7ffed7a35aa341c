#include "json_input.h"

#include "odrjson/json_file.h"
#include "win32/utf8.h"

#include <cstdio>

namespace plothost {

std::string read_input_file(const std::string& path, std::size_t largest) {
    try {
        return odrjson::read_file(win32::utf8_to_utf16(path).c_str(), largest);
    } catch (const odrjson::File_Error& error) {
        throw Input_Error("", "cannot read it: " + file_failure_reason(error, largest));
    }
}

std::string file_failure_reason(const odrjson::File_Error& error, std::size_t largest) {
    if (error.fault() == odrjson::File_Error::Fault::too_large)
        return "it is larger than " + std::to_string(largest >> 20) + " MiB";
    if (error.fault() == odrjson::File_Error::Fault::not_a_file)
        return "it is not a regular file (a FIFO or a device)";
    return error.reason();
}

void check_format(const odrjson::Value& root, const char* format_name, int version) {
    const odrjson::Value format = root.member("format");
    if (format.text() != format_name)
        format.fail(std::string("expected \"") + format_name + "\"");
    const odrjson::Value given = root.member("version");
    if (given.integer(1, 1000) != version)
        given.fail("expected version " + std::to_string(version));
}

void print_input_error(const std::string& path, const Input_Error& error) {
    if (error.place().empty())
        std::fprintf(stderr, "plothost: %s: %s\n", path.c_str(), error.what());
    else
        std::fprintf(stderr, "plothost: %s: %s: %s\n", path.c_str(), error.place().c_str(),
                     error.what());
}

} // namespace plothost
