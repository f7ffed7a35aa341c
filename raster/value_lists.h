// Named values that the dialogs offer by name and the device hands to the
// print module by value. Each list ends with a terminator row whose name is
// empty; the custom configuration items store the row index.
#pragma once

#include "media_records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

extern const std::array<Named_Value_Entry, 3> gamma_list;
extern const std::array<Named_Value_Entry, 6> mono_gamma_list;
extern const std::array<Named_Value_Entry, 3> color_mode_list;
extern const std::array<Named_Value_Entry, 5> roll_tension_list; // roll paper back tension
extern const std::array<Named_Value_Entry, 6> platen_gap_list;

// The value of row `index`; nothing for a negative index or one at or beyond
// the terminator.
std::optional<std::int32_t> list_value(std::span<const Named_Value_Entry> list,
                                       std::int32_t index) noexcept;
