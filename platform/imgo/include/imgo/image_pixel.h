// One pixel value of a given pixel type (an image's initial and clear value).
#pragma once

#include "imgo/data_model.h"

#include <cstdint>

namespace Imgo {

class ImagePixel {
  public:
    explicit ImagePixel(DataModelAttributes::PixelType type) noexcept : m_type(type) {}

    DataModelAttributes::PixelType type() const noexcept { return m_type; }
    std::uint32_t value() const noexcept { return m_value; }

    void setToZero() noexcept { m_value = 0; }
    // Bit: 0 or 1 (any non-zero value is 1). Byte: the low 8 bits.
    // Rgba: A<<24 | B<<16 | G<<8 | R.
    void setValue(std::uint32_t value) noexcept;

  private:
    DataModelAttributes::PixelType m_type;
    std::uint32_t m_value = 0;
};

} // namespace Imgo
