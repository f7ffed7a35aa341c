// Codes of the error records the plot-model reader throws. The records
// carry no module handle: their texts are the reader's own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

enum md_error_codes : std::int32_t {
    md_error_argument = 1001,     // a call argument the reader cannot use
    md_error_file_open = 1002,    // the file cannot be opened or read
    md_error_file_damaged = 1003, // the file is not a well-formed plot model
    md_error_memory = 1004,       // memory for the model could not be had
};

// Revision text of the reader's records.
inline constexpr const char16_t* md_revision = u"$Workfile: mdobject $ $Revision: 3 $";

// "<file>: <what>", cut to fit an error record's detail: a file path too
// long loses its beginning, marked by "...", so its name and <what> stay.
std::u16string md_failure_detail(std::u16string_view file, std::u16string_view what);
