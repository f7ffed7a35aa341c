// The framework's wide string: UTF-16 text, always terminated.
#pragma once

#include "win32/types.h"

#include <compare>
#include <cstddef>
#include <string>
#include <string_view>

class ZT_String {
  public:
    ZT_String() = default;
    // A null pointer gives the empty string.
    ZT_String(const WCHAR* text) : m_text(text ? text : u"") {}
    ZT_String(const WCHAR* text, std::size_t length)
        : m_text(text ? text : u"", text ? length : 0) {}
    explicit ZT_String(std::u16string_view text) : m_text(text) {}

    const WCHAR* c_str() const noexcept { return m_text.c_str(); }
    const WCHAR* data() const noexcept { return m_text.data(); }
    std::size_t length() const noexcept { return m_text.length(); }
    bool is_empty() const noexcept { return m_text.empty(); }
    std::u16string_view view() const noexcept { return m_text; }
    operator std::u16string_view() const noexcept { return m_text; }
    WCHAR operator[](std::size_t index) const noexcept { return m_text[index]; }

    // <0, 0, >0 as this text sorts before, equal to or after `other`,
    // comparing code units.
    int compare(std::u16string_view other) const noexcept { return view().compare(other); }
    // The same, with ASCII letters compared without regard to case.
    int compare_no_case(std::u16string_view other) const noexcept;

    ZT_String& append(std::u16string_view text) {
        m_text.append(text);
        return *this;
    }
    ZT_String& append(WCHAR c) {
        m_text.push_back(c);
        return *this;
    }
    ZT_String& operator+=(std::u16string_view text) { return append(text); }
    ZT_String& operator+=(WCHAR c) { return append(c); }

    void clear() noexcept { m_text.clear(); }

    friend bool operator==(const ZT_String& a, const ZT_String& b) noexcept {
        return a.m_text == b.m_text;
    }
    // A null pointer compares as the empty string.
    friend bool operator==(const ZT_String& a, const WCHAR* b) noexcept {
        return a.view() == std::u16string_view(b ? b : u"");
    }
    friend std::strong_ordering operator<=>(const ZT_String& a, const ZT_String& b) noexcept {
        return a.m_text <=> b.m_text;
    }

  private:
    std::u16string m_text;
};

inline ZT_String operator+(ZT_String a, std::u16string_view b) {
    return a.append(b);
}
