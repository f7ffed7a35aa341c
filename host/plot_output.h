// Where a plot goes, as the framework tells the device through the
// shoebox: to a file (the output name is that file) or to a printer port
// (the output name has no file part: empty, or the folder that keeps the
// copies spool; the port is a device node or a file that stands for it).
#pragma once

#include "odrin/byte_sink.h"
#include "odrin/zt_string.h"

#include <cstddef>
#include <memory>
#include <string>

namespace plothost {

struct Output_Target {
    enum class Kind { file, port };
    Kind kind = Kind::file;
    std::string path;         // host path: the output file or the port
    std::string spool_folder; // port only; empty: the current folder
};

struct Page_Output {
    ZT_String output_name; // Windows paths, as the shoebox holds them
    ZT_String port_name;
    std::string file; // host path of what receives the page's bytes
};

// The device starts a document for every page, and a document begins its
// file afresh: so every page of a plot of several pages to a file gets its
// own file, "<name>-<page number><extension>". One page goes to the file
// itself. `index` counts from 0.
Page_Output page_output(const Output_Target& target, std::size_t index, std::size_t pages);

// While it lives, the port of `target` is one stream for the whole plot:
// a file that stands for the port begins afresh at the plot's first page
// and keeps every later page; a device node is opened as it is, without
// truncation or seeking.
class Port_Stream {
  public:
    explicit Port_Stream(const Output_Target& target);
    ~Port_Stream();
    Port_Stream(const Port_Stream&) = delete;
    Port_Stream& operator=(const Port_Stream&) = delete;

    // False when the port is a device node rather than a file.
    bool is_file() const noexcept { return m_is_file; }

  private:
    class Provider;
    bool m_is_file;
    ZT_Sink_Provider& m_previous;
    std::unique_ptr<Provider> m_provider;
};

} // namespace plothost
