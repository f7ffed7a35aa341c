// Reads the pages of printer output in PWG Raster: headers and whole lines
// decoded by libcups, and line records as the page stores them.
//
// Output that a printer port received can hold several streams one after
// another (one job per page, and one per copy). A stream starts with the
// sync word and the first page header's "PwgRaster" class; it is looked
// for only at the start and where a page's data ends, never inside it.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace plothost {

class Pwg_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A stretch of a line as the page stores it: `bytes` bytes that are the
// `unit` bytes at `data` over and over. A literal run is its own unit; a
// repeated one is a pixel's bytes when the colours are chunked, a colour's
// otherwise. The fill code is a repeated unit of white (or of no ink).
struct Pwg_Run {
    const unsigned char* data;
    std::uint64_t unit;
    std::uint64_t bytes;
};

// A line record: `lines` equal lines (1 to 256), each its runs one after
// another.
struct Pwg_Lines {
    std::uint64_t lines = 0;
    std::vector<Pwg_Run> runs;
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
    // The next line of the current page, header.cupsBytesPerLine bytes, as
    // libcups decodes it; Pwg_Error when the data ends early or is damaged.
    void read_line(unsigned char* line, unsigned bytes);
    // The next line record of the current page, its repeats not expanded,
    // so that its cost follows its bytes, not the lines it stands for; read
    // apart from read_line. The runs point into the reader's bytes. False
    // after the page's last line; Pwg_Error when the data ends early.
    bool next_lines(Pwg_Lines& lines);
    // How messages name the current page: "page 2", or "job 3 page 1"
    // when the output holds several jobs (streams).
    std::string page_name() const;

  private:
    // What the compressed lines of a page depend on.
    struct Line_Format {
        std::uint64_t unit_bytes;
        std::uint64_t line_bytes;
        std::uint64_t lines; // planes are lines of their own
        bool white_fill;     // the fill code's colour: white, or no ink
    };
    static Line_Format line_format(const cups_page_header2_t& header);
    // The line record at `at` into `lines`; the position after it, npos
    // when the bytes end first.
    static std::size_t decode_record(std::string_view bytes, std::size_t at,
                                     const Line_Format& format, Pwg_Lines& lines);
    // Where the lines of the page that starts at `at` end; npos when the
    // bytes end first. Each record takes at least one byte, so a header
    // that claims a huge page costs no more than the bytes there are.
    static std::size_t page_data_end(std::string_view bytes, std::size_t at,
                                     const Line_Format& format);

    // Where a page lies in the bytes, as walked from the start.
    struct Page_Place {
        std::size_t job;       // 1 on
        std::size_t job_page;  // 1 on
        std::size_t sync_word; // of its stream
        std::size_t header;    // where its header starts
        std::size_t data_end;  // npos when the bytes end first
    };

    // libcups reads each page with a raster of its own, given the stream's
    // sync word and then the bytes from the page's header to its end.
    static ssize_t read_bytes(void* context, unsigned char* buffer, size_t length);
    void find_pages();
    // A raster on the current page; false when libcups refuses its header.
    bool open_page(cups_page_header2_t& header);
    const Page_Place& page() const { return m_pages[m_page]; }
    std::size_t page_end() const;
    // Why the current page cannot be given to libcups, if it cannot.
    std::optional<std::string> page_fault() const;

    std::string m_bytes;
    bool m_whole;
    std::vector<Page_Place> m_pages;
    std::size_t m_jobs = 0;
    std::size_t m_page = 0; // the current one, or the one being found
    std::size_t m_next_page = 0;
    std::size_t m_position = 0; // of libcups' reads
    // Of next_lines: the current page's lines, where the next record starts
    // and how many lines are left.
    Line_Format m_format{};
    std::size_t m_record = 0;
    std::uint64_t m_lines_left = 0;
    struct Raster_Closer {
        void operator()(cups_raster_t* raster) const noexcept { cupsRasterClose(raster); }
    };
    std::unique_ptr<cups_raster_t, Raster_Closer> m_raster;
};

// A header field that holds an enumeration, as a number: a damaged header
// may hold a value outside it.
template <typename Enumeration> unsigned pwg_number(const Enumeration& field) {
    static_assert(sizeof field == sizeof(unsigned));
    unsigned value = 0;
    std::memcpy(&value, &field, sizeof value);
    return value;
}

// The whole file (host path); Pwg_Error naming the file when it cannot be
// read or is not a regular file.
std::string read_output_file(const std::string& path);

} // namespace plothost
