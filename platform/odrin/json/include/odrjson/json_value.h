// Reading a parsed document member by member: each read checks the kind
// and range it expects and throws an odrjson::Error at the value's place
// when the value is not what it expects.
//
//     const odrjson::Value root(document);
//     root.expect_members({"format", "pages"});
//     const std::int64_t copies = root.member("copies").integer(1, 999);
#pragma once

#include "odrjson/json_document.h"

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace odrjson {

class Value {
  public:
    // The whole document, at "/".
    explicit Value(const Json& document) noexcept : m_json(&document) {}

    const Json& json() const noexcept { return *m_json; }
    std::string place() const;
    [[noreturn]] void fail(const std::string& reason) const;

    // An object with no members but these: an unknown member is refused at
    // its own place.
    void expect_members(std::initializer_list<std::string_view> names) const;
    // Members of an object: "this member is missing" at the member's place
    // when a required one is absent.
    Value member(std::string_view name) const;
    std::optional<Value> optional_member(std::string_view name) const;

    // The size of an array of `fewest` to `most` elements; anything else
    // fails with `expected`.
    std::size_t elements(std::size_t fewest, std::size_t most, const std::string& expected) const;
    // Element `index` of an array (below its size).
    Value operator[](std::size_t index) const;

    std::int64_t integer(std::int64_t lowest, std::int64_t highest) const;
    template <class Int> Int integer() const {
        return static_cast<Int>(
            integer(std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max()));
    }
    // Any JSON number within the range (integers are taken as doubles).
    double number(double lowest, double highest) const;
    bool boolean() const;
    // UTF-8, as the parser checked it.
    const std::string& text() const;
    std::u16string wide_text() const;

  private:
    Value(const Json& json, Pointer pointer) : m_json(&json), m_pointer(std::move(pointer)) {}

    const Json* m_json;
    Pointer m_pointer;
};

} // namespace odrjson
