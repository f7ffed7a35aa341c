// A fault of a JSON file: where it lies and why.
#pragma once

#include <stdexcept>
#include <string>

namespace odrjson {

class Error : public std::runtime_error {
  public:
    enum class Place { text, member };

    // `place` is "line L, column C" (Place::text: the text is no JSON
    // there) or a JSON pointer such as "/pages/0/copies", "/" for the
    // whole document (Place::member). what() is the reason.
    Error(Place kind, std::string place, const std::string& reason)
        : std::runtime_error(reason), m_kind(kind), m_place(std::move(place)) {}

    Place kind() const noexcept { return m_kind; }
    const std::string& place() const noexcept { return m_place; }

  private:
    Place m_kind;
    std::string m_place;
};

} // namespace odrjson
