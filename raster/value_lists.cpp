/*
 * Defines the option lists, each a fixed array whose last row is value-initialised as its
 * terminator. list_value turns a stored row index into that row's value through named_row_at.
 */
#include "value_lists.h"

// Gamma values are the gamma times 100: "1.8" is stored as 180 and "2.2" as 220.
constexpr std::array<Named_Value_Entry, 3> gamma_list = {{
    {u"1.8", 180},
    {u"2.2", 220},
    {},
}};

constexpr std::array<Named_Value_Entry, 6> mono_gamma_list = {{
    {u"1.6", 160},
    {u"1.8", 180},
    {u"2.0", 200},
    {u"2.2", 220},
    {u"2.4", 240},
    {},
}};

constexpr std::array<Named_Value_Entry, 3> color_mode_list = {{
    {u"VELKO Standard (sRGB)", 0},
    {u"Charts and Graphs", 2},
    {},
}};

constexpr std::array<Named_Value_Entry, 5> roll_tension_list = {{
    {u"Auto", 0},
    {u"Normal", 1},
    {u"High", 2},
    {u"Extra High", 3},
    {},
}};

constexpr std::array<Named_Value_Entry, 6> platen_gap_list = {{
    {u"Auto", 0},
    {u"Wider", 1},
    {u"Wide", 2},
    {u"Standard", 3},
    {u"Narrow", 4},
    {},
}};

// A list written one row short would end in a second empty row.
static_assert(named_rows(gamma_list).size() == gamma_list.size() - 1);
static_assert(named_rows(mono_gamma_list).size() == mono_gamma_list.size() - 1);
static_assert(named_rows(color_mode_list).size() == color_mode_list.size() - 1);
static_assert(named_rows(roll_tension_list).size() == roll_tension_list.size() - 1);
static_assert(named_rows(platen_gap_list).size() == platen_gap_list.size() - 1);

// With gamma_list, index 1 gives 220, while index 2 is the terminator and gives nothing, as does
// -1.
std::optional<std::int32_t> list_value(std::span<const Named_Value_Entry> list,
                                       std::int32_t index) noexcept {
    const Named_Value_Entry* row = named_row_at(list, index);
    if (!row)
        return std::nullopt;
    return row->value;
}
