// Paper sizes per printer model group and paper source, in 1/360 inch. The
// 24-inch lists hold the 44-inch rows up to 24 inches wide. Every list ends
// with "UserDefined", whose sizes are 0: its geometry comes from the media.
#pragma once

#include "media_records.h"

#include <array>
#include <cstdint>
#include <span>

inline constexpr std::int32_t paper_source_roll = 0;
inline constexpr std::int32_t paper_source_save_roll = 1;
inline constexpr std::int32_t paper_source_borderless = 2;
inline constexpr std::int32_t paper_source_manual = 3;

extern const std::array<Paper_Size_Entry, 27> paper_size_list_wide_roll;
extern const std::array<Paper_Size_Entry, 20> paper_size_list_narrow_roll;
extern const std::array<Paper_Size_Entry, 15> paper_size_list_wide_save_roll;
extern const std::array<Paper_Size_Entry, 12> paper_size_list_narrow_save_roll;
extern const std::array<Paper_Size_Entry, 10> paper_size_list_wide_borderless;
extern const std::array<Paper_Size_Entry, 7> paper_size_list_narrow_borderless;
extern const std::array<Paper_Size_Entry, 15> paper_size_list_wide_manual;
extern const std::array<Paper_Size_Entry, 12> paper_size_list_narrow_manual;

// The list of a printer model (item Device_ID: 0 and 1 the 24-inch group, 2
// and 3 the 44-inch group) and paper source 0 to 3; empty for any other model
// or source.
std::span<const Paper_Size_Entry> paper_size_list(std::int32_t device_id,
                                                  std::int32_t paper_source) noexcept;

// True for the row whose name is exactly "UserDefined".
constexpr bool is_user_defined(const Paper_Size_Entry& entry) noexcept {
    return media_name_text(entry.name) == u"UserDefined";
}
