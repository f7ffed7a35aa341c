/*
 * Implements CString's searching, slicing, case, buffer, resource and formatting operations over
 * its UTF-16 member m_text. Positions are ints: a search gives -1 when nothing is found, and
 * slicing clamps its arguments into the string instead of failing. Case mapping touches only ASCII
 * letters. GetBuffer and ReleaseBuffer bracket direct writes into m_text, with ReleaseBuffer
 * trimming it back afterwards.
 */
#include "mfc/cstring.h"

#include "mfc/winapp.h"
#include "win32/resource.h"
#include "win32/wstring.h"

#include <algorithm>

namespace {

// Pins value into 0..size, so a negative count gives an empty slice and an oversized one stops at
// the end.
int clamp_index(int value, int size) {
    return std::clamp(value, 0, size);
}

// Maps only ASCII a-z; every other code unit, accented letters included, passes through unchanged.
char16_t to_upper(char16_t c) {
    return (c >= u'a' && c <= u'z') ? c - (u'a' - u'A') : c;
}
char16_t to_lower(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? c + (u'a' - u'A') : c;
}

} // namespace

// A null other compares as the empty string; only the sign of the result carries meaning.
int CString::Compare(LPCWSTR other) const {
    return m_text.compare(other != nullptr ? other : u"");
}

int CString::CompareNoCase(LPCWSTR other) const {
    return _wcsicmp(m_text.c_str(), other != nullptr ? other : u"");
}

// A start at or past GetLength() finds nothing, so searching an empty string always gives -1.
int CString::Find(WCHAR ch, int start) const {
    if (start < 0 || start >= GetLength())
        return -1;
    auto pos = m_text.find(ch, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

// Unlike the character search, start may equal GetLength(): Find(u"", 3) on a three-character
// string gives 3.
int CString::Find(LPCWSTR sub, int start) const {
    if (sub == nullptr || start < 0 || start > GetLength())
        return -1;
    auto pos = m_text.find(sub, static_cast<std::size_t>(start));
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(WCHAR ch) const {
    auto pos = m_text.rfind(ch);
    return pos == std::u16string::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int count) const {
    return CString(std::u16string_view(m_text).substr(
        0, static_cast<std::size_t>(clamp_index(count, GetLength()))));
}

// Passes GetLength() as the count, which the two-argument form clamps to whatever follows first.
CString CString::Mid(int first) const {
    return Mid(first, GetLength());
}

// from is clamped first, then count to what remains after it: on "hello", Mid(3, 10) gives from 3
// and length clamp(10, 2) = 2, so "lo"; Mid(9, 1) gives an empty string.
CString CString::Mid(int first, int count) const {
    const int from = clamp_index(first, GetLength());
    const int length = clamp_index(count, GetLength() - from);
    return CString(std::u16string_view(m_text).substr(static_cast<std::size_t>(from),
                                                      static_cast<std::size_t>(length)));
}

// On "hello", Right(2) starts at 5 - 2 = 3 and gives "lo"; Right(9) clamps to 5 and gives the
// whole text.
CString CString::Right(int count) const {
    const int length = clamp_index(count, GetLength());
    return CString(
        std::u16string_view(m_text).substr(static_cast<std::size_t>(GetLength() - length)));
}

void CString::MakeUpper() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), to_upper);
}

void CString::MakeLower() {
    std::transform(m_text.begin(), m_text.end(), m_text.begin(), to_lower);
}

// Grows m_text to at least min_length characters, never shrinking it, with zeros in the new part;
// the pointer stays usable only until m_text changes again.
LPWSTR CString::GetBuffer(int min_length) {
    const auto wanted = static_cast<std::size_t>(std::max(min_length, GetLength()));
    m_text.resize(wanted);
    return m_text.data();
}

void CString::ReleaseBuffer(int new_length) {
    // A negative new_length cuts at the first NUL written; when there is none, npos is not below
    // the size and the length stays as it is.
    std::size_t length = new_length < 0 ? m_text.find(u'\0') : static_cast<std::size_t>(new_length);
    if (length < m_text.size())
        m_text.resize(length);
}

BOOL CString::LoadString(UINT id) {
    LPCWSTR text = nullptr;
    // With a buffer size of 0, LoadStringW stores a read-only pointer to the resource text and
    // returns its length; that text need not end in NUL, so it is copied by length.
    const int length = LoadStringW(AfxGetResourceHandle(), id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || text == nullptr) {
        m_text.clear();
        return FALSE;
    }
    m_text.assign(text, static_cast<std::size_t>(length));
    return TRUE;
}

void CString::Format(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// Measures on a copy of args, since a va_list can be walked only once, then formats into length +
// 1 characters to leave room for the terminator.
void CString::FormatV(LPCWSTR format, va_list args) {
    m_text.clear();
    if (format == nullptr)
        return;
    va_list measuring;
    va_copy(measuring, args);
    const int length = _vscwprintf(format, measuring);
    va_end(measuring);
    // A format that yields no characters, or that _vscwprintf rejects with a negative count,
    // leaves the string empty.
    if (length <= 0)
        return;
    std::u16string text(static_cast<std::size_t>(length) + 1, u'\0');
    const int written = vswprintf_s(text.data(), text.size(), format, args);
    if (written < 0)
        return;
    // Drops the terminator slot so that GetLength() counts only the written characters.
    text.resize(static_cast<std::size_t>(written));
    m_text = std::move(text);
}
