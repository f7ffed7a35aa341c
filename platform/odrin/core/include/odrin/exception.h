// The framework's error records, thrown by value.
//
// A record carries, in this order: the module handle of the library that
// holds the message texts, the code (also the string-table id of the
// headline text), the trace count, the function name (static wide text)
// with its copy in the ANSI code page, a detail text of at most 259
// characters, the source revision text (static wide text) and a trace of
// up to 32 function names added by rethrowing handlers.
#pragma once

#include "odrin/object.h"
#include "win32/types.h"

#include <cstdint>
#include <exception>
#include <memory>

class ZT_Exception : public std::exception, public ZT_Object {
  public:
    static constexpr int detail_capacity = 260; // characters, terminator included
    static constexpr int trace_capacity = 32;

    // Null texts count as empty. The function name and the revision text
    // must outlive the record (they are static texts); the detail is
    // copied, and cut to 259 characters.
    ZT_Exception(HINSTANCE module, std::int32_t code, const WCHAR* function_name,
                 const WCHAR* detail, const WCHAR* revision) noexcept;
    ZT_Exception(const ZT_Exception& other) noexcept;
    ZT_Exception& operator=(const ZT_Exception& other) noexcept;
    ~ZT_Exception() override;

    // 2 for an error, 4 for a severe error.
    virtual int get_severity() const noexcept = 0;

    // The function name in the ANSI code page.
    const char* what() const noexcept override { return get_function_name_ansi(); }

    HINSTANCE get_module_handle() const noexcept { return m_module; }
    std::int32_t get_code() const noexcept { return m_code; }
    std::int32_t get_trace_count() const noexcept { return m_trace_count; }
    const WCHAR* get_function_name() const noexcept { return m_function_name; }
    // Empty when the copy could not be made.
    const char* get_function_name_ansi() const noexcept;
    const WCHAR* get_detail() const noexcept { return m_detail; }
    const WCHAR* get_revision() const noexcept { return m_revision; }
    // Entry `index` of the trace; null outside 0 .. trace count - 1.
    const WCHAR* get_trace(int index) const noexcept;

    // Stores `function_name` as the next trace entry while the trace has
    // room; a full trace (32 entries) stays as it is.
    void add_trace(const WCHAR* function_name) noexcept;

  private:
    HINSTANCE m_module;
    std::int32_t m_code;
    std::int32_t m_trace_count = 0;
    const WCHAR* m_function_name;
    std::unique_ptr<char[]> m_function_name_ansi; // 2 * length + 1 bytes
    WCHAR m_detail[detail_capacity] = {};
    const WCHAR* m_revision;
    const WCHAR* m_trace[trace_capacity] = {};
};

class ZT_Error : public ZT_Exception {
  public:
    using ZT_Exception::ZT_Exception;
    int get_severity() const noexcept override { return 2; }
};

class ZT_Severe_Error : public ZT_Exception {
  public:
    using ZT_Exception::ZT_Exception;
    int get_severity() const noexcept override { return 4; }
};
