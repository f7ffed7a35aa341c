// How the module refuses a call: the result code for the caller and a reason
// for whoever looks into it (see PrintModuleTest_LastRejection).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace print_module {

struct Rejection {
    std::int32_t code;
    std::string reason;
};

[[noreturn]] void reject(std::int32_t code, std::string reason);

// "<field> is <actual>, expected <expected>" with code -10.
[[noreturn]] void reject_value(std::string_view field, long long actual, std::string_view expected);

template <typename Value> void expect_equal(std::string_view field, Value actual, Value expected) {
    if (actual != expected)
        reject_value(field, static_cast<long long>(actual), std::to_string(expected));
}

// Every byte of a reserved member is 0.
void expect_zero_bytes(std::string_view field, const void* bytes, std::size_t size);
template <typename Field> void expect_zero(std::string_view field, const Field& value) {
    expect_zero_bytes(field, &value, sizeof value);
}

void expect_present(std::string_view field, const void* pointer);

} // namespace print_module
