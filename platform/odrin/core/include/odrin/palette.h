// A palette of 256 colours 0xAARRGGBB (blue in bits 0-7, alpha in bits
// 24-31).
//
// The entries live in counted data that copies of a palette share; a write
// to a shared palette first gives it its own copy. A palette that was never
// written has no data and reads 0 everywhere. Writes report false, with the
// palette unchanged, when the index is outside 0 .. 255 or when memory for
// the palette's own data cannot be had.
#pragma once

#include "odrin/color_cube.h"
#include "odrin/counted.h"
#include "odrin/smart_pointer.h"

#include <array>
#include <cstdint>

class ZT_Palette_Data : public ZT_Counted {
  public:
    std::array<std::uint32_t, 256> entries{};
};

class ZT_Palette : public ZT_Counted {
  public:
    static constexpr std::int32_t entry_count = 256;

    ZT_Palette() noexcept = default;
    // Copies share the entries until one of them is written.
    ZT_Palette(const ZT_Palette& other) noexcept : ZT_Counted(other), m_data(other.m_data) {}
    ZT_Palette& operator=(const ZT_Palette& other) noexcept;
    ~ZT_Palette() override;

    // 0 outside 0 .. 255.
    std::uint32_t get_entry(std::int32_t index) const noexcept;
    bool set_entry(std::int32_t index, std::uint32_t color) noexcept;

    // Writes the cube's colours into its entries. The new entries are built
    // in fresh data and take effect together, so a refusal leaves every
    // entry as it was. False when the cube does not fit in 256 entries or
    // memory cannot be had.
    bool install(const ZT_Color_Cube& cube) noexcept;

    // True when both palettes read the same data (copies not yet written).
    bool shares_entries_with(const ZT_Palette& other) const noexcept {
        return m_data && m_data == other.m_data;
    }

  private:
    // A new data block with the current entries; null without memory.
    ZT_Palette_Data* copy_of_entries() const noexcept;
    // Data that no other palette reads; false without memory.
    bool make_own_data() noexcept;

    ZT_Smart_Pointer<ZT_Palette_Data> m_data;
};
