// The ten per-paper values of the Advanced Definitions document, and the
// numbering of its papers.
#pragma once

#include <cstddef>
#include <cstdint>

// One paper kind at one resolution, in the order of the document's elements.
struct Paper_Settings {
    std::int32_t gamma;
    std::int32_t bothway;
    std::int32_t inkdensity;
    std::int32_t delaytime;
    std::int32_t feedoffset;
    std::int32_t vacuum;
    std::int32_t rolltension;
    std::int32_t paperthick;
    std::int32_t gap;
    std::int32_t mono;
    friend bool operator==(const Paper_Settings&, const Paper_Settings&) = default;
};
static_assert(sizeof(Paper_Settings) == 40);
static_assert(offsetof(Paper_Settings, gamma) == 0);
static_assert(offsetof(Paper_Settings, inkdensity) == 8);
static_assert(offsetof(Paper_Settings, paperthick) == 28);
static_assert(offsetof(Paper_Settings, mono) == 36);

inline constexpr int paper_number_count = 22;

// Cartridge value (item CartrigeOpt): 0 is Matte Black, any other value Photo
// Black.
constexpr bool IsPhotoBlack(int cartridge) noexcept {
    return cartridge != 0;
}

// Papers 1-6 colour Matte Black, 7-12 colour Photo Black, 13-18 monochrome
// Matte Black, 19-22 monochrome Photo Black. The index is not checked.
constexpr int PaperNumber(int paper_index, int cartridge, int colour) noexcept {
    return paper_index + 1 + (IsPhotoBlack(cartridge) ? 6 : 0) + (colour != 0 ? 0 : 12);
}

// The paper kind a paper number from 1 to 22 names.
struct Paper_Kind_Of_Number {
    int paper_index;
    int cartridge; // 0 Matte Black, 1 Photo Black
    int colour;    // 1 colour, 0 monochrome
};
constexpr Paper_Kind_Of_Number PaperOfNumber(int paper_number) noexcept {
    const int in_device_kind = (paper_number - 1) % 12;
    return {in_device_kind % 6, in_device_kind >= 6 ? 1 : 0, paper_number <= 12 ? 1 : 0};
}

// How many paper kinds the cartridge's list holds: 4 for monochrome Photo
// Black, else 6.
constexpr int PaperIndexCount(int cartridge, int colour) noexcept {
    return colour == 0 && IsPhotoBlack(cartridge) ? 4 : 6;
}

constexpr bool IsPaperIndexInList(int paper_index, int cartridge, int colour) noexcept {
    return paper_index >= 0 && paper_index < PaperIndexCount(cartridge, colour);
}

// The two resolutions the document keeps values for; any other resolution is
// neither of them.
inline constexpr float resolution_360 = 360.0f;
inline constexpr float resolution_720 = 720.0f;
