// CString: a UTF-16 string with the MFC operations this system uses.
#pragma once

#include "win32/types.h"

#include <cstdarg>
#include <string>
#include <string_view>

class CString {
  public:
    CString() = default;
    CString(LPCWSTR text) : m_text(text != nullptr ? text : u"") {}
    CString(std::u16string_view text) : m_text(text) {}
    CString(WCHAR ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}

    operator LPCWSTR() const { return m_text.c_str(); }
    LPCWSTR GetString() const { return m_text.c_str(); }
    const std::u16string& str() const { return m_text; }

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    WCHAR GetAt(int index) const { return m_text.at(static_cast<std::size_t>(index)); }
    WCHAR operator[](int index) const { return GetAt(index); }

    CString& operator=(LPCWSTR text) {
        m_text = text != nullptr ? text : u"";
        return *this;
    }
    CString& operator+=(const CString& other) {
        m_text += other.m_text;
        return *this;
    }
    CString& operator+=(LPCWSTR text) {
        if (text != nullptr)
            m_text += text;
        return *this;
    }
    CString& operator+=(WCHAR ch) {
        m_text += ch;
        return *this;
    }
    friend CString operator+(CString left, const CString& right) { return left += right; }
    friend CString operator+(CString left, LPCWSTR right) { return left += right; }
    friend CString operator+(LPCWSTR left, const CString& right) { return CString(left) += right; }

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, LPCWSTR b) { return a.Compare(b) == 0; }

    int Compare(LPCWSTR other) const;
    int CompareNoCase(LPCWSTR other) const;
    int Find(WCHAR ch, int start = 0) const;
    int Find(LPCWSTR sub, int start = 0) const;
    int ReverseFind(WCHAR ch) const;
    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;
    void MakeUpper();
    void MakeLower();

    // Room for at least min_length characters plus a terminator; the text is
    // taken back (up to the first terminator or new_length) by ReleaseBuffer.
    LPWSTR GetBuffer(int min_length);
    void ReleaseBuffer(int new_length = -1);

    // Loads a string-table entry from the module state's resource handle.
    BOOL LoadString(UINT id);

    // printf-style formatting (the rules of swprintf_s); a bad format leaves
    // the string empty.
    void Format(LPCWSTR format, ...);
    void FormatV(LPCWSTR format, va_list args);

  private:
    std::u16string m_text;
};
