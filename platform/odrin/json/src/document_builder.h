// Builds a document from the parser's events, refusing what the policy of
// json_document.h refuses; the first fault stops the parse.
#pragma once

#include "odrjson/json_document.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace odrjson {

class Document_Builder {
  public:
    explicit Document_Builder(std::string_view text) : m_text(text) {}

    Json& document() noexcept { return m_document; }
    // The fault that stopped the parse, if one did.
    const std::optional<Error>& fault() const noexcept { return m_fault; }

    // The parser library's event interface.
    bool null() { return add(Json(nullptr)); }
    bool boolean(bool value) { return add(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return add(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(Json(value)); }
    bool number_float(Json::number_float_t value, const std::string&) { return add(Json(value)); }
    bool string(std::string& value);
    bool binary(Json::binary_t&) { return refuse_member("binary data is not JSON text"); }
    bool start_object(std::size_t) { return open(Json::object()); }
    bool key(std::string& name);
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string& last_token,
                     const nlohmann::detail::exception& error);

  private:
    // An array or object being filled.
    struct Frame {
        Json* container;
        std::string key; // of the member that comes next (objects)
        std::unordered_set<std::string> names;
    };

    bool add(Json&& value);
    bool open(Json&& container);
    bool close();
    // The place of the value that comes next.
    Pointer next_place() const;
    bool refuse_member(const std::string& reason);

    std::string_view m_text;
    Json m_document;
    std::vector<Frame> m_frames;
    std::optional<Error> m_fault;
};

} // namespace odrjson
