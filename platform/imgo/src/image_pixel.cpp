/*
 * Normalises a pixel value to its type: Bit to 0 or 1, Byte to its low byte, Rgba unchanged; an
 * unknown type stores 0.
 */
#include "imgo/image_pixel.h"

namespace Imgo {

void ImagePixel::setValue(std::uint32_t value) noexcept {
    switch (m_type) {
    case DataModelAttributes::PixelType::Bit:
        m_value = value != 0 ? 1 : 0;
        return;
    case DataModelAttributes::PixelType::Byte:
        m_value = value & 0xFFu;
        return;
    case DataModelAttributes::PixelType::Rgba:
        m_value = value;
        return;
    }
    m_value = 0;
}

} // namespace Imgo
