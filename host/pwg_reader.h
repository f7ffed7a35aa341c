// Reads the pages of printer output in PWG Raster, decoded by libcups.
//
// Output that a printer port received can hold several streams one after
// another (one job per page, and one per copy); each stream starts with the
// sync word and the first page header's "PwgRaster" class, which is where
// the bytes are split.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plothost {

class Pwg_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class Pwg_Reader {
  public:
    // The longest line a page may claim: libcups makes a line buffer and a
    // read buffer of twice its bytes as it reads the header, before any of
    // its own checks. The print module's widest line (2^17 dots of at most
    // 30 bytes) is a quarter of it.
    static constexpr std::uint32_t most_line_bytes = std::uint32_t{1} << 24;

    // Pwg_Error when the bytes do not start with a PWG Raster stream.
    // `whole`: the bytes are all the output, and no page may ask for more
    // lines than its stream's bytes can hold; otherwise they are only its start.
    explicit Pwg_Reader(std::string bytes, bool whole = true);
    // libcups reads through this object.
    Pwg_Reader(const Pwg_Reader&) = delete;
    Pwg_Reader& operator=(const Pwg_Reader&) = delete;

    // The next page's header; false after the last page. Lines of the page
    // before that were not read are skipped. Pwg_Error when a stream holds
    // no readable page, or when a header claims lines longer than
    // `most_line_bytes` or (of whole output) more lines than its stream's
    // bytes can hold: checked before libcups reads the header.
    bool next_page(cups_page_header2_t& header);
    // The next line of the current page, header.cupsBytesPerLine bytes;
    // Pwg_Error when the data ends early or is damaged.
    void read_line(unsigned char* line, unsigned bytes);
    // How messages name the current page: "page 2", or "job 3 page 1"
    // when the output holds several jobs (streams).
    std::string page_name() const { return page_name(m_job_pages); }

  private:
    // libcups reads each page with a raster of its own, given the stream's
    // sync word and then the bytes from the page's header on: the header it
    // reads is the one checked, wherever the page before it ended.
    static ssize_t read_bytes(void* context, unsigned char* buffer, size_t length);
    void open_next_stream();
    // Page `job_page` of the current job, as messages name it.
    std::string page_name(std::size_t job_page) const;
    // Pwg_Error when the page cannot be given to libcups.
    void check_page(const cups_page_header2_t& header, const std::string& page) const;
    // The bytes up to the current stream's end.
    std::string_view stream() const;
    std::size_t current_stream_start() const { return m_stream_starts[m_next_stream - 1]; }

    std::string m_bytes;
    bool m_whole;
    std::vector<std::size_t> m_stream_starts;
    std::size_t m_next_stream = 0;
    std::size_t m_job_pages = 0; // read of the current job
    std::size_t m_stream_end = 0;
    // Where the current page's header starts, and the next one's; npos
    // when the current page's data ends before the bytes show it.
    std::size_t m_page_start = 0;
    std::size_t m_next_header = std::string_view::npos;
    std::size_t m_position = 0; // of libcups' reads
    struct Raster_Closer {
        void operator()(cups_raster_t* raster) const noexcept { cupsRasterClose(raster); }
    };
    std::unique_ptr<cups_raster_t, Raster_Closer> m_raster;
};

// The whole file (host path); Pwg_Error naming the file when it cannot be
// read or is not a regular file.
std::string read_output_file(const std::string& path);

} // namespace plothost
