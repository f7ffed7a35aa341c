/*
 * Reads the host's JSON input files and reports their faults. read_input_file turns the file
 * layer's File_Error into an Input_Error without a place, with the reason from
 * file_failure_reason; check_format checks the format and version members; the last two functions
 * format an Input_Error with its path.
 */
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

void check_format(const odrjson::Value& root, const Input_Format& expected) {
    const odrjson::Value format = root.member("format");
    const std::string& given = format.text();
    if (given != expected.name) {
        // A given name that is one of the three known formats gets a message naming that kind, so
        // a configure script given in place of a plot description is told as such.
        for (const Input_Format& known :
             {plot_description_format, configure_script_format, plotter_configuration_format})
            if (given == known.name)
                format.fail(std::string("this is ") + known.kind + " (\"" + known.name +
                            "\"), not " + expected.kind);
        format.fail(std::string("expected \"") + expected.name + "\"");
    }
    const odrjson::Value version = root.member("version");
    // The version is read as an integer within 1..1000, and is then compared with the expected
    // one.
    if (version.integer(1, 1000) != expected.version)
        version.fail("expected version " + std::to_string(expected.version));
}

std::string input_error_text(const std::string& path, const Input_Error& error) {
    // An empty place (a fault of the whole file) drops the place and its separator, giving "PATH:
    // REASON" rather than "PATH: : REASON".
    return error.place().empty() ? path + ": " + error.what()
                                 : path + ": " + error.place() + ": " + error.what();
}

void print_input_error(const std::string& path, const Input_Error& error) {
    std::fprintf(stderr, "plothost: %s\n", input_error_text(path, error).c_str());
}

} // namespace plothost
