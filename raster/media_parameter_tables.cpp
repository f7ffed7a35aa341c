#include "media_parameter_tables.h"

#include <limits>

constexpr std::array<Media_Parameter_Row, 12> media_parameter_table_mk_color = {{
    // kind 0, Bond Sheet
    {1, 7, 9, 9, 360, 360, 360, 720, 0x800, 2, 2},
    {1, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
    // kind 1, Vellum Sheet
    {305, 7, 9, 9, 360, 360, 360, 720, 0x800, 2, 0},
    {305, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 0},
    // kind 2, Coated Bright Sheet
    {318, 7, 9, 9, 360, 360, 720, 360, 0x803, 2, 2},
    {318, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
    // kind 3, Heavy Flat Sheet
    {306, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {306, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 4, Conservation Flat Sheet
    {274, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {274, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 5, Light Flat Sheet
    {330, 7, 9, 9, 360, 360, 720, 360, 0x803, 2, 2},
    {330, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
}};

constexpr std::array<Media_Parameter_Row, 12> media_parameter_table_pk_color = {{
    // kind 0, Heavy Flat Sheet
    {365, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {365, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 1, Conservation Flat Sheet
    {366, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {366, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 2, Lustre Image Sheet
    {281, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {281, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 3, Satin Image Sheet
    {275, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {275, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 4, Lustre Image Sheet Thin
    {363, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {363, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    // kind 5, Satin Image Sheet Thin
    {364, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {364, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
}};

constexpr std::array<Media_Parameter_Row, 12> media_parameter_table_mk_mono = {{
    // kind 0, Bond Sheet
    {1, 7, 9, 0, 360, 360, 360, 720, 0x800, 2, 4},
    {1, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    // kind 1, Vellum Sheet
    {305, 7, 9, 0, 360, 360, 360, 720, 0x800, 2, 4},
    {305, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    // kind 2, Coated Bright Sheet
    {318, 7, 9, 0, 360, 360, 720, 360, 0x803, 2, 4},
    {318, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    // kind 3, Heavy Flat Sheet
    {306, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {306, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    // kind 4, Conservation Flat Sheet
    {274, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {274, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    // kind 5, Light Flat Sheet
    {330, 7, 9, 0, 360, 360, 720, 360, 0x803, 2, 4},
    {330, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
}};

constexpr std::array<Media_Parameter_Row, 8> media_parameter_table_pk_mono = {{
    // kind 0, Lustre Image Sheet
    {281, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {281, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    // kind 1, Satin Image Sheet
    {275, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {275, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    // kind 2, Lustre Image Sheet Thin
    {363, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {363, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    // kind 3, Satin Image Sheet Thin
    {364, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {364, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
}};
std::span<const Media_Parameter_Row> media_parameter_table(std::int32_t cartrige_opt,
                                                           bool color_print) noexcept {
    if (cartrige_opt == cartridge_matte_black) {
        if (color_print)
            return media_parameter_table_mk_color;
        return media_parameter_table_mk_mono;
    }
    if (color_print)
        return media_parameter_table_pk_color;
    return media_parameter_table_pk_mono;
}

std::int32_t media_row_index(std::int32_t paper_kind, std::int32_t dpi) noexcept {
    if (paper_kind < 0 || paper_kind > (std::numeric_limits<std::int32_t>::max() - 1) / 2)
        return no_media_row;
    return 2 * paper_kind + (dpi == 360 ? 0 : 1);
}

const Media_Parameter_Row* media_parameter_row(std::span<const Media_Parameter_Row> table,
                                               std::int32_t row) noexcept {
    if (row < 0 || static_cast<std::size_t>(row) >= table.size())
        return nullptr;
    return &table[static_cast<std::size_t>(row)];
}
