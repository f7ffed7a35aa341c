// The band buffer of page output: two rows of band pixels, handed to the
// print module one band of one or two rows at a time.
#pragma once

#include "print_module.h"

#include <cstdint>
#include <memory>
#include <span>

class Band_Buffer {
  public:
    // Room for two rows of window_width + 1 pixels, and at least for two
    // band rows. Null when the memory cannot be had or the sizes are
    // negative or too large for the band records.
    static std::unique_ptr<Band_Buffer> create(std::int32_t window_width, std::int32_t band_width);

    Band_Buffer(const Band_Buffer&) = delete;
    Band_Buffer& operator=(const Band_Buffer&) = delete;

    // Where band row 0 or 1 starts, up to the buffer's end: a converted row
    // may run on past the band width.
    std::span<std::uint8_t> row(int index) noexcept;

    // BandOut for the first `rows` rows (1 or 2), whose first row is row
    // `top` of the rows sent; the module's result.
    std::int32_t send(Print_Band_Out band_out, Print_Job_Handle job, std::int32_t top,
                      std::int32_t rows) const;

  private:
    Band_Buffer(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size,
                std::int32_t band_width) noexcept;

    std::unique_ptr<std::uint8_t[]> m_bytes;
    std::size_t m_size;
    std::int32_t m_band_width;
};
