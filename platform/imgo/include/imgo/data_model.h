// Data models: what a pixel of an image is and how it is stored.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace Imgo {

struct DataModelAttributes {
    // How pixel values are read.
    enum class DataType : std::int32_t {
        Bilevel = 0, // one bit per pixel, 1 is ink
        Grey = 1,    // one byte per pixel
        Indexed = 2, // one byte per pixel, an index into the model's palette
        Rgba = 3,    // four bytes R, G, B, A in memory order
    };

    // Storage width of a pixel; the code goes with a bit count of 1, 8 or 32.
    enum class BitsPerPixel : std::int32_t {
        One = 0,
        Eight = 1,
        ThirtyTwo = 3,
    };

    // Type of a single pixel value (ImagePixel, and the put of a write context).
    enum class PixelType : std::int32_t {
        Bit = 0,
        Byte = 1,
        Rgba = 3,
    };
};

// A palette entry: bytes R, G, B, A in memory order; A = 0 marks a
// transparent index.
struct RgbColor {
    std::uint8_t r;
    std::uint8_t g;
    std::uint8_t b;
    std::uint8_t a;

    // From the 32-bit value A<<24 | B<<16 | G<<8 | R.
    static constexpr RgbColor from_value(std::uint32_t value) noexcept {
        return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    }
};
static_assert(sizeof(RgbColor) == 4);
static_assert(offsetof(RgbColor, r) == 0 && offsetof(RgbColor, g) == 1 &&
              offsetof(RgbColor, b) == 2 && offsetof(RgbColor, a) == 3);

// A plain data model. Valid when the bit count matches the bits-per-pixel code
// and the data type fits it: Bilevel with 1 bit, Grey or Indexed with 8 (Indexed
// only with a palette, see RgbPaletteModel), Rgba with 32.
class DataModel {
  public:
    // Storage layout of an image. WholeRows: rows one after another, each
    // padded to a multiple of 4 bytes; 1-bit rows hold 8 pixels per byte, the
    // leftmost in the most significant bit.
    enum class TileSize : std::int32_t {
        WholeRows = 5,
    };

    DataModel(DataModelAttributes::DataType data_type,
              DataModelAttributes::BitsPerPixel bits_per_pixel, int bits) noexcept;
    virtual ~DataModel();

    DataModel(const DataModel&) = delete;
    DataModel& operator=(const DataModel&) = delete;

    DataModelAttributes::DataType dataType() const noexcept { return m_data_type; }
    DataModelAttributes::BitsPerPixel bitsPerPixel() const noexcept { return m_bits_per_pixel; }
    int bits() const noexcept { return m_bits; }
    DataModelAttributes::PixelType pixelType() const noexcept;
    bool isValid() const noexcept;

    // Colours of the indices; empty for a model without a palette.
    virtual std::span<const RgbColor> palette() const noexcept { return {}; }

  private:
    DataModelAttributes::DataType m_data_type;
    DataModelAttributes::BitsPerPixel m_bits_per_pixel;
    int m_bits;
};

// An 8-bit indexed model: index i shows palette entry i. A count outside
// 1..256 or a null table leaves the palette empty and the model invalid.
class RgbPaletteModel final : public DataModel {
  public:
    static constexpr int kMaxEntries = 256;

    RgbPaletteModel(int count, const RgbColor* table) noexcept;

    std::span<const RgbColor> palette() const noexcept override {
        return {m_entries.data(), m_count};
    }

  private:
    std::array<RgbColor, kMaxEntries> m_entries{};
    std::size_t m_count = 0;
};

} // namespace Imgo
