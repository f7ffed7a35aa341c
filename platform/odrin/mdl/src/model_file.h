// Reading a model file: every failure throws a ZT_Error by value
// (md_error_codes) whose detail names the file.
#pragma once

#include "md_model.h"

#include <memory>
#include <string>
#include <string_view>

namespace odrmdl {

// The file's bytes.
std::string read_model_file(std::u16string_view file);

// The model that `text`, the content of `file`, describes.
std::unique_ptr<Model> parse_model(std::u16string_view file, std::string_view text,
                                   WCHAR separator);

[[noreturn]] void fail_load(std::int32_t code, const std::u16string& detail);

} // namespace odrmdl
