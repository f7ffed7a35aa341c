// The plot output.
#include "odrin/plotter_io.h"

#include "odrin/conf_errors.h"
#include "odrin/document_info.h"
#include "odrin/plotter_definition.h"

#include <algorithm>
#include <new>

namespace {
// Sends plot output to a sink chosen from the host shoebox of a plotter definition.
// set_plotter_definition reads the output and port names. get_target prefers the output name when
// it ends in a file name and otherwise falls back to the port. open asks the installed sink
// provider for a sink, opening without append only on the first open after start_document. write
// passes bytes to the open sink, and close drops it.
constexpr const WCHAR* revision = u"$Workfile: plotter_io $ $Revision: 1 $";
}

bool zd_path_has_file_part(std::u16string_view path) noexcept {
    const std::size_t separator = path.find_last_of(u"\\/:");
    // The text after the last backslash, slash or colon must be non-empty. out/plot.plt has a file
    // part, while out/ and LPT1: do not. A path with no separator has a file part unless it is
    // empty.
    return separator == std::u16string_view::npos ? !path.empty() : separator + 1 < path.size();
}

ZT_Plotter_IO::ZT_Plotter_IO(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept
    : m_error_handler(std::move(error_handler)) {}

ZT_Plotter_IO::~ZT_Plotter_IO() = default;

bool ZT_Plotter_IO::set_plotter_definition(const ZT_Plotter_Definition* definition) {
    // The names are cleared first, so a false return leaves no target from an earlier definition.
    m_output_name.clear();
    m_port_name.clear();
    if (!definition)
        return false;
    const ZT_Smart_Pointer<ZT_Shoebox> shoebox = definition->get_shoebox();
    const ZT_Smart_Pointer<ZT_Drafton_Shoebox> host =
        shoebox ? shoebox->get_drafton_shoebox() : nullptr;
    if (!host)
        return false;
    m_output_name = host->get_output_name();
    m_port_name = host->get_port_name();
    // True when at least one of the two names is set.
    return !m_output_name.is_empty() || !m_port_name.is_empty();
}

bool ZT_Plotter_IO::start_document(const ZT_Document_Info* info) {
    // Closing first makes the next open ask for a new sink without append.
    close();
    m_document_name = info ? info->get_document_name() : ZT_String();
    m_fresh_start = true;
    return true;
}

ZT_String ZT_Plotter_IO::get_target() const {
    return zd_path_has_file_part(m_output_name.view()) ? m_output_name : m_port_name;
}

bool ZT_Plotter_IO::open() {
    if (m_sink)
        return true;
    const ZT_String target = get_target();
    if (!target.is_empty()) {
        try {
            // A bad_alloc here is handled like a refused target and is reported below.
            m_sink = zd_sink_provider().open_sink(target, !m_fresh_start);
        } catch (const std::bad_alloc&) {
        }
    }
    if (m_sink) {
        // Later opens within the same document ask for append.
        m_fresh_start = false;
        return true;
    }
    if (m_error_handler)
        m_error_handler->report_error(
            ZT_Error(nullptr, odrin::conf_errors::file_access, u"ZT_Plotter_IO::open",
                     target.is_empty() ? u"no output target" : target.c_str(), revision));
    return false;
}

void ZT_Plotter_IO::close() noexcept {
    m_sink.reset();
}

std::int32_t ZT_Plotter_IO::write(const void* bytes, std::int32_t count) noexcept {
    if (!m_sink || !bytes || count <= 0)
        return 0;
    // A sink never counts more than it was offered.
    return std::clamp(m_sink->write(bytes, count), 0, count);
}
