/*
 * Builds the 80-row default table once, at static initialization, and maps a paper kind and
 * resolution to its row in it. make_default_table gives every used row the same values except
 * paper thickness, filling the colour and monochrome halves at both resolutions. The row functions
 * add offsets that follow that layout, and DefaultsRow turns a row number into a pointer, null
 * outside the table.
 */
#include "paper_defaults.h"

namespace {

constexpr std::array<Paper_Settings, paper_default_row_count> make_default_table() {
    // Paper thickness by paper index, for the four lists in row order.
    constexpr std::array<int, 6> matte_black_thickness = {1, 1, 1, 2, 2, 1};
    constexpr std::array<int, 6> colour_photo_black_thickness = {2, 2, 3, 3, 2, 2};
    constexpr std::array<int, 4> mono_photo_black_thickness = {3, 3, 2, 2};
    std::array<Paper_Settings, paper_default_row_count> table{};
    const auto fill = [&table](int first_row, const auto& thickness) {
        for (std::size_t index = 0; index < thickness.size(); ++index)
            table[first_row + index] = {1, 1, 0, 0, 0, 0, 0, thickness[index], 0, 3};
    };
    // Base 0 holds the 360 dpi rows and 20 the 720 dpi rows, as resolution_base picks them, and 40
    // more is the monochrome half; monochrome Photo Black at 720 dpi starts at 40 + 20 + 6 = 66.
    for (const int resolution_base : {0, 20}) {
        fill(resolution_base + 0, matte_black_thickness);
        fill(resolution_base + 6, colour_photo_black_thickness);
        fill(40 + resolution_base + 0, matte_black_thickness);
        fill(40 + resolution_base + 6, mono_photo_black_thickness);
    }
    return table;
}

int resolution_base(float resolution) noexcept {
    return resolution == resolution_720 ? 20 : 0;
}

} // namespace

const std::array<Paper_Settings, paper_default_row_count> paper_default_table =
    make_default_table();

int DefaultsRowIndex(int paper_index, float resolution, int cartridge, int colour) noexcept {
    if (!IsPaperIndexInList(paper_index, cartridge, colour))
        return -1;
    return (colour != 0 ? 0 : 40) + resolution_base(resolution) +
           (IsPhotoBlack(cartridge) ? 6 : 0) + paper_index;
}

int DefaultsRowOrFirstPaper(int paper_index, float resolution, int cartridge, int colour) noexcept {
    if (!IsPaperIndexInList(paper_index, cartridge, colour))
        paper_index = 0;
    return DefaultsRowIndex(paper_index, resolution, cartridge, colour);
}

int DefaultsRowOfPaper(int paper_number_minus_one, float resolution, int colour) noexcept {
    // For paper 19 at 720 dpi: 18 - 12 + 40 + 20 = 66, the row DefaultsRowIndex gives paper index
    // 0, Photo Black, monochrome.
    return colour != 0 ? paper_number_minus_one + resolution_base(resolution)
                       : paper_number_minus_one - 12 + 40 + resolution_base(resolution);
}

const Paper_Settings* DefaultsRow(int row) noexcept {
    if (row < 0 || row >= paper_default_row_count)
        return nullptr;
    return &paper_default_table[row];
}
