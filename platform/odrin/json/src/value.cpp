/*
 * Pairs a JSON node with the pointer naming its place and reads it against expectations. Each
 * accessor checks the node's kind and range and, on a mismatch, throws an Error naming the place
 * and what was expected. member and operator[] extend the pointer, so a fault deep in a document
 * names its full path.
 */
#include "odrjson/json_value.h"

#include "win32/utf8.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace odrjson {

namespace {

// Whole values below 1e15 in magnitude are written without fraction or exponent; for example, 1e6
// gives "1000000" where the stream would give "1e+06". Other values take the stream's default of
// six significant digits.
std::string number_text(double value) {
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream text;
    text << value;
    return text.str();
}

} // namespace

std::string Value::place() const {
    return m_pointer.empty() ? std::string("/") : m_pointer.to_string();
}

void Value::fail(const std::string& reason) const {
    throw Error(Error::Place::member, place(), reason);
}

void Value::expect_members(std::initializer_list<std::string_view> names) const {
    if (!m_json->is_object())
        fail("expected an object");
    // The fault names the unknown member's own place.
    for (const auto& [name, value] : m_json->items()) {
        if (std::find(names.begin(), names.end(), name) == names.end())
            Value(value, m_pointer / name).fail("unknown member \"" + name + "\"");
    }
}

std::optional<Value> Value::optional_member(std::string_view name) const {
    if (!m_json->is_object())
        fail("expected an object");
    // An absent member is not a fault here; member makes it one.
    const auto found = m_json->find(std::string(name));
    if (found == m_json->end())
        return std::nullopt;
    return Value(*found, m_pointer / std::string(name));
}

Value Value::member(std::string_view name) const {
    std::optional<Value> found = optional_member(name);
    // The fault names the path the missing member would have had.
    if (!found)
        Value(*m_json, m_pointer / std::string(name)).fail("this member is missing");
    return std::move(*found);
}

std::size_t Value::elements(std::size_t fewest, std::size_t most,
                            const std::string& expected) const {
    // A non-array fails with the same caller-given text as a wrong size.
    if (!m_json->is_array() || m_json->size() < fewest || m_json->size() > most)
        fail(expected);
    return m_json->size();
}

Value Value::operator[](std::size_t index) const {
    // The index must be below the size that elements returned.
    return Value((*m_json)[index], m_pointer / index);
}

std::int64_t Value::integer(std::int64_t lowest, std::int64_t highest) const {
    bool fits = false;
    // Both stored kinds are checked. An unsigned value fails against a negative highest, and
    // lowest matters only when positive. Example: 5 in -3 to 10 passes because 10 ≥ 0, 5 ≤ 10 and
    // lowest ≤ 0.
    if (m_json->is_number_unsigned()) {
        const auto value = m_json->get<std::uint64_t>();
        fits = highest >= 0 && value <= static_cast<std::uint64_t>(highest) &&
               (lowest <= 0 || value >= static_cast<std::uint64_t>(lowest));
    } else if (m_json->is_number_integer()) {
        const auto value = m_json->get<std::int64_t>();
        fits = value >= lowest && value <= highest;
    }
    if (!fits)
        fail("expected an integer from " + std::to_string(lowest) + " to " +
             std::to_string(highest));
    // A fitting unsigned value is at most highest, an int64, so the cast keeps it.
    return m_json->is_number_unsigned() ? static_cast<std::int64_t>(m_json->get<std::uint64_t>())
                                        : m_json->get<std::int64_t>();
}

double Value::number(double lowest, double highest) const {
    // A non-number becomes NaN, which fails every comparison, so one check covers both kind and
    // range.
    const double value = m_json->is_number() ? m_json->get<double>() : std::nan("");
    if (!(value >= lowest && value <= highest))
        fail("expected a number from " + number_text(lowest) + " to " + number_text(highest));
    return value;
}

bool Value::boolean() const {
    if (!m_json->is_boolean())
        fail("expected true or false");
    return m_json->get<bool>();
}

const std::string& Value::text() const {
    if (!m_json->is_string())
        fail("expected a string");
    // The reference points into the document and lives as long as it does.
    return m_json->get_ref<const std::string&>();
}

std::u16string Value::wide_text() const {
    return win32::utf8_to_utf16(text());
}

} // namespace odrjson
