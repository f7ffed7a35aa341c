// The plot output of a device.
//
// Binding to a definition takes the output name and the port from the
// definition's shoebox (copies: the I/O keeps no reference to the
// definition). open() opens the target: the output file when the output name
// has a file part, else the port. The first open after a document start
// begins the target afresh; later opens in the same document append, so a
// plot of several pages keeps every page.
#pragma once

#include "odrin/byte_sink.h"
#include "odrin/counted.h"
#include "odrin/error_handler.h"
#include "odrin/smart_pointer.h"
#include "odrin/zt_string.h"

#include <cstdint>
#include <memory>

class ZT_Document_Info;
class ZT_Plotter_Definition;

class ZT_Plotter_IO : public ZT_Counted {
  public:
    explicit ZT_Plotter_IO(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept;
    ~ZT_Plotter_IO() override;

    // False when the definition is null or names no output and no port;
    // the previous binding is replaced in every case.
    virtual bool set_plotter_definition(const ZT_Plotter_Definition* definition);
    // Starts a document: closes an open target; the next open begins the
    // target afresh. Null is a document without a name.
    virtual bool start_document(const ZT_Document_Info* info);
    // True when the target is open (an open target stays open). False, and
    // a report to the error handler, when it cannot be opened.
    virtual bool open();
    virtual void close() noexcept;
    // Bytes written, 0 .. count; 0 when not open or count is not positive.
    virtual std::int32_t write(const void* bytes, std::int32_t count) noexcept;

    bool is_open() const noexcept { return m_sink != nullptr; }
    // The target open() uses: the output name when it has a file part,
    // else the port name.
    ZT_String get_target() const;
    const ZT_String& get_output_name() const noexcept { return m_output_name; }
    const ZT_String& get_port_name() const noexcept { return m_port_name; }
    const ZT_String& get_document_name() const noexcept { return m_document_name; }
    ZT_Smart_Pointer<ZT_Error_Handler> get_error_handler() const noexcept {
        return m_error_handler;
    }

  private:
    ZT_Smart_Pointer<ZT_Error_Handler> m_error_handler;
    ZT_String m_output_name;
    ZT_String m_port_name;
    ZT_String m_document_name;
    bool m_fresh_start = true; // the next open begins the target afresh
    std::unique_ptr<ZT_Byte_Sink> m_sink;
};

// True when a Windows path has a file-name part (text after its last
// separator, drive colon included as a separator).
bool zd_path_has_file_part(std::u16string_view path) noexcept;
