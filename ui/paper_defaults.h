// Default values of every paper kind, from which a fresh document is written.
#pragma once

#include "paper_settings.h"

#include <array>

inline constexpr int paper_default_row_count = 80;

// Row = (colour ? 0 : 40) + (720 dpi ? 20 : 0) + (Photo Black ? 6 : 0) +
// paper index. Rows 0-11, 20-31, 40-49 and 60-69 are used, the others are
// zero.
extern const std::array<Paper_Settings, paper_default_row_count> paper_default_table;

// The row of a paper kind; any resolution but exactly 720 dpi takes the 360
// dpi rows. -1 for a paper index outside its list, which has no row.
int DefaultsRowIndex(int paper_index, float resolution, int cartridge, int colour) noexcept;

// The same row, but a paper index outside its list takes the list's first
// paper: the row of the current paper, which always lies in the table.
int DefaultsRowOrFirstPaper(int paper_index, float resolution, int cartridge, int colour) noexcept;

// The row of paper number `paper_number_minus_one` + 1 (1 to 22), the same row
// as DefaultsRowIndex gives for its paper kind. `colour` is 1 for papers 1-12.
int DefaultsRowOfPaper(int paper_number_minus_one, float resolution, int colour) noexcept;

// The table's row, or null for a number outside the table (such as the -1 of
// DefaultsRowIndex).
const Paper_Settings* DefaultsRow(int row) noexcept;
