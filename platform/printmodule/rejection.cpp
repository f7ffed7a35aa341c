/*
 * A refused call becomes a thrown Rejection carrying a result code and a readable reason. Each
 * helper here builds its reason text and uses print_module_unidentified_error.
 */
#include "rejection.h"

#include "printmodule/print_module_interface.h"

#include <cstdio>

namespace print_module {

void reject(std::int32_t code, std::string reason) {
    throw Rejection{code, std::move(reason)};
}

// For example, field "rows" with actual 0 and expected "64" gives "rows is 0, expected 64".
void reject_value(std::string_view field, long long actual, std::string_view expected) {
    std::string reason(field);
    reason += " is " + std::to_string(actual) + ", expected ";
    reason += expected;
    reject(print_module_unidentified_error, std::move(reason));
}

void expect_zero_bytes(std::string_view field, const void* bytes, std::size_t size) {
    const auto* byte = static_cast<const unsigned char*>(bytes);
    // Because reject throws, only the first non-zero byte is reported, as in "<field> byte 3 is
    // 0x1F, expected 0".
    for (std::size_t i = 0; i < size; ++i) {
        if (byte[i] == 0)
            continue;
        char detail[64];
        std::snprintf(detail, sizeof detail, " byte %zu is 0x%02X, expected 0", i, byte[i]);
        reject(print_module_unidentified_error, std::string(field) + detail);
    }
}

void expect_present(std::string_view field, const void* pointer) {
    if (pointer == nullptr)
        reject(print_module_unidentified_error, std::string(field) + " is null");
}

} // namespace print_module
