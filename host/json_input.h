// The JSON files the host reads (plot descriptions, configure scripts,
// stored plotter configurations): read whole through the framework's JSON
// layer, each fault told with its place.
#pragma once

#include "odrin/stored_configuration.h"

#include "odrjson/json_error.h"
#include "odrjson/json_file.h"
#include "odrjson/json_value.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace plothost {

// Where the input is at fault (a JSON pointer, a line and column for text
// that is no JSON, or nothing for the whole file) and why.
class Input_Error : public std::runtime_error {
  public:
    Input_Error(std::string place, const std::string& reason)
        : std::runtime_error(reason), m_place(std::move(place)) {}
    const std::string& place() const noexcept { return m_place; }

  private:
    std::string m_place;
};

// The bytes of the file (host path), at most `largest` (whole MiB).
// Input_Error without a place, with the system's reason, when it cannot be
// read.
std::string read_input_file(const std::string& path, std::size_t largest);

// Why the file could not be read, for a file of at most `largest` bytes.
std::string file_failure_reason(const odrjson::File_Error& error, std::size_t largest);

// What the members "format" and "version" of a kind of file hold.
struct Input_Format {
    const char* name;
    int version;
    const char* kind; // as the user calls it
};
inline constexpr Input_Format plot_description_format{"odrin-plot-description", 1,
                                                      "a plot description"};
inline constexpr Input_Format configure_script_format{"plothost-configure-script", 1,
                                                      "a configure script"};
inline constexpr Input_Format plotter_configuration_format{
    ZT_Stored_Plotter_Configuration::file_format, 1, "a stored plotter configuration"};

// The members "format" and "version" that name a file's format; a fault at
// the member that differs, which tells the kind of a file the host knows
// when it is given in place of another. Checked before any other member.
void check_format(const odrjson::Value& root, const Input_Format& expected);

// "PATH: PLACE: REASON".
std::string input_error_text(const std::string& path, const Input_Error& error);
// "plothost: PATH: PLACE: REASON" on stderr.
void print_input_error(const std::string& path, const Input_Error& error);

// `read` (odrjson::Value of the whole document) applied to the text; faults
// of the JSON layer come out as Input_Error.
template <class Read> auto read_input(std::string_view text, Read&& read) {
    try {
        return read(odrjson::Value(odrjson::parse(text)));
    } catch (const odrjson::Error& error) {
        const bool json_text = error.kind() == odrjson::Error::Place::text;
        throw Input_Error(error.place(), json_text ? "not valid JSON: " + std::string(error.what())
                                                   : error.what());
    }
}

} // namespace plothost
