/*
 * A palette holds counted entry data that assignment shares, and every write goes to data this
 * palette alone holds. set_entry first copies the entries when no data is held or another holder
 * exists. install fills a fresh copy and swaps it in only on success, so a failed install leaves
 * the old entries. A palette without data, or an index outside 0 to entry_count - 1, reads as 0.
 */
#include "odrin/palette.h"

namespace {

bool is_entry(std::int32_t index) noexcept {
    return index >= 0 && index < ZT_Palette::entry_count;
}

} // namespace

ZT_Palette& ZT_Palette::operator=(const ZT_Palette& other) noexcept {
    m_data = other.m_data;
    return *this;
}

ZT_Palette::~ZT_Palette() = default;

std::uint32_t ZT_Palette::get_entry(std::int32_t index) const noexcept {
    return is_entry(index) && m_data ? m_data->entries[index] : 0;
}

bool ZT_Palette::set_entry(std::int32_t index, std::uint32_t color) noexcept {
    if (!is_entry(index) || !make_own_data())
        return false;
    m_data->entries[index] = color;
    return true;
}

bool ZT_Palette::install(const ZT_Color_Cube& cube) noexcept {
    if (!cube.fits(entry_count))
        return false;
    ZT_Smart_Pointer<ZT_Palette_Data> fresh(copy_of_entries());
    if (!fresh)
        return false;
    for (std::int32_t cell = 0; cell < cube.get_entry_count(); ++cell)
        fresh->entries[cube.get_first_entry() + cell] = cube.get_color(cell);
    m_data = std::move(fresh);
    return true;
}

ZT_Palette_Data* ZT_Palette::copy_of_entries() const noexcept {
    ZT_Palette_Data* copy = new ZT_Palette_Data();
    if (copy && m_data)
        copy->entries = m_data->entries;
    return copy;
}

bool ZT_Palette::make_own_data() noexcept {
    // A count of 1 means no other palette shares the data, so it can be written in place.
    if (m_data && SPMP::reference_count(m_data.get()) == 1)
        return true;
    ZT_Smart_Pointer<ZT_Palette_Data> own(copy_of_entries());
    if (!own)
        return false;
    m_data = std::move(own);
    return true;
}
