// Numbered numeric, text and Boolean properties of a meta-data object.
// A property that was never set reads as 0, empty or false; has_... tells
// whether it was set.
#pragma once

#include "odrin/zt_string.h"

#include <cstdint>
#include <map>

class ZT_Property_Set {
  public:
    void set_numeric_property(std::int32_t index, std::int32_t value) { m_numeric[index] = value; }
    void set_text_property(std::int32_t index, const ZT_String& value) { m_text[index] = value; }
    void set_boolean_property(std::int32_t index, bool value) { m_boolean[index] = value; }

    std::int32_t get_numeric_property(std::int32_t index) const;
    ZT_String get_text_property(std::int32_t index) const;
    bool get_boolean_property(std::int32_t index) const;

    bool has_numeric_property(std::int32_t index) const { return m_numeric.contains(index); }
    bool has_text_property(std::int32_t index) const { return m_text.contains(index); }
    bool has_boolean_property(std::int32_t index) const { return m_boolean.contains(index); }

    std::size_t numeric_property_count() const noexcept { return m_numeric.size(); }
    std::size_t text_property_count() const noexcept { return m_text.size(); }
    std::size_t boolean_property_count() const noexcept { return m_boolean.size(); }

  private:
    std::map<std::int32_t, std::int32_t> m_numeric;
    std::map<std::int32_t, ZT_String> m_text;
    std::map<std::int32_t, bool> m_boolean;
};
