// One print job: its pages in the order InitPage, BandOut from the top of the
// page down, TerminatePage; each page leaves as PWG Raster while the calls run.
#pragma once

#include "pwg_stream.h"
#include "record_checks.h"

#include <cstdint>

namespace print_module {

class Print_Job {
  public:
    // Writes the stream's start through the job's output callback.
    explicit Print_Job(const Job_Parameters& job);

    Print_Job(const Print_Job&) = delete;
    Print_Job& operator=(const Print_Job&) = delete;

    void init_page(const Print_Page_Settings* settings);
    void band_out(const Print_Band_Header* header, const Print_Band_Data* data,
                  const void* reserved, const Print_Band_Rect* rect, const Print_Band_Extra* extra);
    // The rows not delivered are sent white.
    void terminate_page();

    bool page_open() const { return m_page_open; }

  private:
    // Refuses a call in the wrong state (-2) or after the output failed (-15).
    void expect_state(bool page_open, const char* entry_point) const;
    void write_row(const std::uint8_t* pixels, std::int32_t width);
    void write_white_row();

    Job_Parameters m_job;
    Pwg_Stream m_stream;
    bool m_page_open = false;
    bool m_grey = false;
    std::int32_t m_next_row = 0;
};

} // namespace print_module
