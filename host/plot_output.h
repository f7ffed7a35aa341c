// Where a plot goes, as the framework tells the device through the
// shoebox: to a file (the output name is that file) or to a printer port
// (the output name has no file part: empty, or the folder that keeps the
// copies spool; the port is a device node or a file that stands for it).
#pragma once

#include "standard_output.h"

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

    // The port "-": the pages go to standard output, one after another.
    bool is_standard_output() const noexcept {
        return kind == Kind::port && names_standard_output(path);
    }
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

// While it lives, the plot's output: the sinks the device opens for its
// pages. A page's bytes go to a file staged beside the page's file, which
// replaces that file only when the page is kept; a page that is dropped
// (failed or cancelled) leaves the file as it was, and nothing of the page
// under its name. A file that stands for a port begins afresh at the
// plot's first kept page and keeps every later page. A port that is a
// device node or a FIFO is opened once, as it is, for the whole plot; a
// port is held by the plot while it lives (held_port.h). Standard output
// takes the pages as one PWG Raster stream.
class Plot_Output {
  public:
    // File_Error, before anything is written, when an output file or a
    // port file cannot be written (something other than a regular file, a
    // folder that is missing or not writable; for a plot of several pages
    // to a file, the name the page files are made from), when standard
    // output is a terminal, when the spool folder
    // cannot take a spool (checked when `spools`), or when a device port
    // cannot be opened (a FIFO is waited for a reader for
    // `port_wait_seconds`); Host_Error when another plot holds the port.
    Plot_Output(const Output_Target& target, std::size_t pages, bool spools);
    ~Plot_Output();
    Plot_Output(const Plot_Output&) = delete;
    Plot_Output& operator=(const Plot_Output&) = delete;

    // True when the port is a device node, a FIFO or standard output.
    bool is_device() const noexcept;
    // What the device opens next belongs to this page.
    void start_page(const Page_Output& page);
    // The page's staged file replaces its file; Host_Error when it cannot.
    // A page that sent no bytes makes no file: its file stays as it was.
    void keep_page();
    // Drops what the page wrote to its staged file.
    void drop_page() noexcept;
    // Whether the device opened the page's output at all.
    bool page_opened() const noexcept;
    // The first bytes of the page's printer data (at most a PWG stream's
    // sync word and first page header).
    const std::string& page_start() const noexcept;
    // The system's reason for the page's first write that fell short, or
    // for its output that could not be opened; empty when neither.
    const std::string& write_failure() const noexcept;

  private:
    class Provider;
    ZT_Sink_Provider& m_previous;
    std::unique_ptr<Provider> m_provider;
};

} // namespace plothost
