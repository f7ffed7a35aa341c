// Print-module parameters per cartridge, colour mode and paper kind. Paper
// kind k of the paper-kind list with the same cartridge and colour mode owns
// two rows: 2k for 360 dpi and 2k + 1 for any other resolution.
#pragma once

#include "media_records.h"
#include "paper_kind_lists.h"

#include <array>
#include <cstdint>
#include <span>

extern const std::array<Media_Parameter_Row, 12> media_parameter_table_mk_color;
extern const std::array<Media_Parameter_Row, 12> media_parameter_table_pk_color;
extern const std::array<Media_Parameter_Row, 12> media_parameter_table_mk_mono;
extern const std::array<Media_Parameter_Row, 8> media_parameter_table_pk_mono;

// Chosen as the paper-kind list is: option 0 Matte Black, any other Photo Black.
std::span<const Media_Parameter_Row> media_parameter_table(std::int32_t cartrige_opt,
                                                           bool color_print) noexcept;

inline constexpr std::int32_t no_media_row = -1;

// The row of a paper kind at a resolution; no_media_row for a negative kind
// or one whose row number would not fit.
std::int32_t media_row_index(std::int32_t paper_kind, std::int32_t dpi) noexcept;

// Row `row` of a table, or null when the table has no such row.
const Media_Parameter_Row* media_parameter_row(std::span<const Media_Parameter_Row> table,
                                               std::int32_t row) noexcept;
