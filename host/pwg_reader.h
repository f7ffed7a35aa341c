// Reads the pages of printer output in PWG Raster, decoded by libcups.
//
// Output that a printer port received can hold several streams one after
// another (one job per page, and one per copy); each stream starts with the
// sync word and the first page header's "PwgRaster" class, which is where
// the bytes are split.
#pragma once

#include <cups/raster.h>

#include <cstddef>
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
    // Pwg_Error when the bytes do not start with a PWG Raster stream.
    // `whole`: the bytes are all the output, and no page may ask for more
    // than its stream's bytes can hold; otherwise they are only its start.
    explicit Pwg_Reader(std::string bytes, bool whole = true);
    ~Pwg_Reader();
    Pwg_Reader(const Pwg_Reader&) = delete;
    Pwg_Reader& operator=(const Pwg_Reader&) = delete;

    // The next page's header; false after the last page. Pwg_Error when a
    // stream holds no readable page, or when a header of whole output asks
    // for more pixels than its stream's bytes can hold (checked before any
    // line is read).
    bool next_page(cups_page_header2_t& header);
    // The next line of the current page, header.cupsBytesPerLine bytes;
    // Pwg_Error when the data ends early or is damaged.
    void read_line(unsigned char* line, unsigned bytes);
    // How messages name the current page: "page 2", or "job 3 page 1"
    // when the output holds several jobs (streams).
    std::string page_name() const { return page_name(m_job_pages); }

  private:
    static ssize_t read_bytes(void* context, unsigned char* buffer, size_t length);
    bool open_next_stream();
    // Page `job_page` of the current job, as messages name it.
    std::string page_name(std::size_t job_page) const;
    // Pwg_Error when whole output's page cannot fit in its stream's bytes.
    void check_page_fits(const cups_page_header2_t& header, const std::string& page) const;
    void close_stream();
    // The bytes up to the current stream's end.
    std::string_view stream() const;
    // Pwg_Error when the header libcups reads next, if its place is known,
    // asks for a page its stream cannot hold: libcups sizes its line buffer
    // from it before any check of ours could run.
    void check_next_header() const;

    std::string m_bytes;
    bool m_whole;
    std::vector<std::size_t> m_stream_starts;
    std::size_t m_next_stream = 0;
    std::size_t m_job_pages = 0; // read of the current job
    std::size_t m_position = 0;
    std::size_t m_stream_end = 0;
    // Where the next page header starts; npos when the current page's data
    // ends before the bytes show it.
    std::size_t m_next_header = 0;
    cups_raster_t* m_raster = nullptr;
};

// The whole file (host path); Pwg_Error naming the file when it cannot be
// read or is not a regular file.
std::string read_output_file(const std::string& path);

} // namespace plothost
