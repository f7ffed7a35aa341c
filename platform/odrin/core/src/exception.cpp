// Error records.
#include "odrin/exception.h"

#include "win32/codepage.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <string_view>

namespace {

// Null becomes an empty text, so the length and copy calls below never see a null pointer.
const WCHAR* or_empty(const WCHAR* text) {
    return text ? text : u"";
}

// The ANSI buffer of a function name: twice its character count plus one.
std::size_t ansi_buffer_size(const WCHAR* function_name) {
    return 2 * std::char_traits<WCHAR>::length(function_name) + 1;
}

// Null when the buffer cannot be had; an unconvertible name gives "".
std::unique_ptr<char[]> to_ansi(const WCHAR* function_name) noexcept {
    const std::size_t length = std::char_traits<WCHAR>::length(function_name);
    // Refuses a name whose buffer size 2n+1 would pass INT_MAX, because the size goes to
    // WideCharToMultiByte as an int; n = (INT_MAX-1)/2 gives exactly INT_MAX.
    if (length > (INT_MAX - 1) / 2)
        return nullptr;
    const std::size_t size = ansi_buffer_size(function_name);
    std::unique_ptr<char[]> ansi(new (std::nothrow) char[size]);
    if (!ansi)
        return nullptr;
    int written = 0;
    // An empty name makes no conversion call and yields "".
    if (length != 0) {
        // The explicit length means the call writes no terminator, and size - 1 keeps the last
        // byte free for the one written below.
        written = WideCharToMultiByte(CP_ACP, 0, function_name, static_cast<int>(length),
                                      ansi.get(), static_cast<int>(size - 1), nullptr, nullptr);
    }
    // A failed conversion returns 0, so the buffer holds "" rather than stray bytes; written is at
    // most size - 1, so the index stays in range.
    ansi[std::max(written, 0)] = '\0';
    return ansi;
}

// The size is recomputed from the wide name, so the wide name and the ANSI buffer passed in must
// come from the same exception; a null source or a failed allocation gives null, which
// get_function_name_ansi turns into "".
std::unique_ptr<char[]> copy_ansi(const char* ansi, const WCHAR* function_name) noexcept {
    if (!ansi)
        return nullptr;
    const std::size_t size = ansi_buffer_size(function_name);
    std::unique_ptr<char[]> copy(new (std::nothrow) char[size]);
    if (copy)
        std::memcpy(copy.get(), ansi, size);
    return copy;
}

} // namespace

// to_ansi reads m_function_name, so that member must be declared before m_function_name_ansi; a
// null name, detail or revision becomes "".
ZT_Exception::ZT_Exception(HINSTANCE module, std::int32_t code, const WCHAR* function_name,
                           const WCHAR* detail, const WCHAR* revision) noexcept
    : m_module(module), m_code(code), m_function_name(or_empty(function_name)),
      m_function_name_ansi(to_ansi(m_function_name)), m_revision(or_empty(revision)) {
    const std::u16string_view text(or_empty(detail));
    // The detail is truncated and always terminated: with a detail_capacity of 8, a 20-character
    // detail keeps its first 7 characters.
    const std::size_t kept = std::min<std::size_t>(text.length(), detail_capacity - 1);
    std::copy_n(text.data(), kept, m_detail);
    m_detail[kept] = u'\0';
}

// Each copy gets its own ANSI buffer rather than sharing the other's; if that allocation fails,
// the copy reports "" for the ANSI name.
ZT_Exception::ZT_Exception(const ZT_Exception& other) noexcept
    : std::exception(other), ZT_Object(other), m_module(other.m_module), m_code(other.m_code),
      m_trace_count(other.m_trace_count), m_function_name(other.m_function_name),
      m_function_name_ansi(copy_ansi(other.m_function_name_ansi.get(), other.m_function_name)),
      m_revision(other.m_revision) {
    std::copy_n(other.m_detail, detail_capacity, m_detail);
    std::copy_n(other.m_trace, trace_capacity, m_trace);
}

ZT_Exception& ZT_Exception::operator=(const ZT_Exception& other) noexcept {
    if (this == &other)
        return *this;
    std::exception::operator=(other);
    m_module = other.m_module;
    m_code = other.m_code;
    m_trace_count = other.m_trace_count;
    m_function_name = other.m_function_name;
    m_function_name_ansi = copy_ansi(other.m_function_name_ansi.get(), other.m_function_name);
    std::copy_n(other.m_detail, detail_capacity, m_detail);
    m_revision = other.m_revision;
    std::copy_n(other.m_trace, trace_capacity, m_trace);
    return *this;
}

ZT_Exception::~ZT_Exception() = default;

const char* ZT_Exception::get_function_name_ansi() const noexcept {
    return m_function_name_ansi ? m_function_name_ansi.get() : "";
}

// Null for any index outside 0 to m_trace_count - 1, including indices of slots beyond the
// recorded ones.
const WCHAR* ZT_Exception::get_trace(int index) const noexcept {
    return index >= 0 && index < m_trace_count ? m_trace[index] : nullptr;
}

void ZT_Exception::add_trace(const WCHAR* function_name) noexcept {
    // Once trace_capacity names are recorded, later calls are dropped silently and the first names
    // are kept.
    if (m_trace_count >= trace_capacity)
        return;
    m_trace[m_trace_count++] = or_empty(function_name);
}
