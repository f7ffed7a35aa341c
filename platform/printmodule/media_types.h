// The PWG media type of the module's media codes.
#pragma once

#include <cstdint>

namespace print_module {

// "stationery", "photographic-satin", ...; "other" for a code the module
// does not know.
const char* media_type_of(std::int32_t media_code);

} // namespace print_module
