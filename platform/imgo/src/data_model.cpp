/*
 * Validates data models: the bits-per-pixel code must yield the stated bit count and suit the data
 * type, and an indexed model needs a non-empty palette, which the base class never gives and
 * RgbPaletteModel gives through the virtual palette(). The palette model copies its table into
 * fixed storage and stays invalid on a bad count or null table.
 */
#include "imgo/data_model.h"

#include <algorithm>

namespace Imgo {

namespace {

using DataType = DataModelAttributes::DataType;
using BitsPerPixel = DataModelAttributes::BitsPerPixel;
using PixelType = DataModelAttributes::PixelType;

// 0 for an unknown code.
int bits_of(BitsPerPixel code) noexcept {
    switch (code) {
    case BitsPerPixel::One:
        return 1;
    case BitsPerPixel::Eight:
        return 8;
    case BitsPerPixel::ThirtyTwo:
        return 32;
    }
    // Reached for a value outside the enumerators, since an enum can hold any value of its
    // underlying type.
    return 0;
}

bool fits(DataType data_type, BitsPerPixel code) noexcept {
    switch (data_type) {
    case DataType::Bilevel:
        return code == BitsPerPixel::One;
    case DataType::Grey:
    case DataType::Indexed:
        return code == BitsPerPixel::Eight;
    case DataType::Rgba:
        return code == BitsPerPixel::ThirtyTwo;
    }
    return false;
}

} // namespace

DataModel::DataModel(DataType data_type, BitsPerPixel bits_per_pixel, int bits) noexcept
    : m_data_type(data_type), m_bits_per_pixel(bits_per_pixel), m_bits(bits) {}

DataModel::~DataModel() = default;

PixelType DataModel::pixelType() const noexcept {
    switch (m_bits_per_pixel) {
    case BitsPerPixel::One:
        return PixelType::Bit;
    case BitsPerPixel::Eight:
        return PixelType::Byte;
    case BitsPerPixel::ThirtyTwo:
        return PixelType::Rgba;
    }
    return PixelType::Byte; // an unknown code makes the model invalid anyway
}

bool DataModel::isValid() const noexcept {
    // m_bits is compared with the code's count, so a model built with 8 bits and code ThirtyTwo is
    // invalid; palette() dispatches virtually, so a plain DataModel of type Indexed is invalid.
    return m_bits != 0 && m_bits == bits_of(m_bits_per_pixel) &&
           fits(m_data_type, m_bits_per_pixel) &&
           (m_data_type != DataType::Indexed || !palette().empty());
}

RgbPaletteModel::RgbPaletteModel(int count, const RgbColor* table) noexcept
    : DataModel(DataType::Indexed, BitsPerPixel::Eight, 8) {
    // m_count stays 0, so palette() is empty and isValid() fails.
    if (table == nullptr || count < 1 || count > kMaxEntries)
        return;
    m_count = static_cast<std::size_t>(count);
    std::copy_n(table, m_count, m_entries.begin());
}

} // namespace Imgo
