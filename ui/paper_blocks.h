// Paper blocks of the Advanced Definitions document: one paper kind at one
// resolution, its ten elements inside "<paperNN>" tags inside a "<dpi360>" or
// "<dpi720>" section.
#pragma once

#include "paper_settings.h"

#include <array>
#include <cstddef>
#include <string_view>

// Largest content + 1 of what the validator and the parser read.
inline constexpr std::size_t definition_section_capacity = 8192;
inline constexpr std::size_t paper_block_text_capacity = 1024;
inline constexpr std::size_t paper_element_capacity = 112;
// The ten elements with values of eleven characters each, and a NUL.
inline constexpr std::size_t paper_line_capacity = 311;

// "paper01" to "paper22", NUL-terminated.
using Paper_Name = std::array<char, 8>;
Paper_Name PaperName(int paper_number) noexcept;

// The two sections, in document order.
struct Definition_Section {
    const char* name; // "dpi360", "dpi720"
    std::string_view open_tag;
    std::string_view close_tag;
    float resolution;
};
inline constexpr std::array<Definition_Section, 2> definition_sections = {{
    {"dpi360", "<dpi360>", "</dpi360>", resolution_360},
    {"dpi720", "<dpi720>", "</dpi720>", resolution_720},
}};

// True when all ten elements were read from `block_text`; at the first
// missing one it stops, the fields read before it keep their new values and
// the others stay as they were.
bool ParsePaperBlock(std::string_view block_text, Paper_Settings& settings) noexcept;

// The ten elements on one line, NUL-terminated. False, with an empty
// destination, when `capacity` is below paper_line_capacity.
bool FormatPaperBlock(char* destination, std::size_t capacity,
                      const Paper_Settings& settings) noexcept;

// True when `section_text` holds the paper's block, shorter than
// paper_block_text_capacity, with all ten elements; `settings` as
// ParsePaperBlock leaves it. A paper index outside its list names no paper.
bool ValidatePaperBlock(std::string_view section_text, int cartridge, int paper_index,
                        Paper_Settings& settings, int colour) noexcept;

// Copies the block "<paper_name>" of section "<section_name>" of `text` into
// `destination`, a block buffer of paper_block_capacity bytes. 0 when copied,
// -1 when the section or the block is missing or does not fit (then
// `destination` is left as it was).
int ExtractPaperBlock(const char* text, const char* paper_name, const char* section_name,
                      char* destination) noexcept;

// Fills all 44 block buffers from a document that ValidateDefinitionText
// accepted.
void SplitIntoPaperBlocks(const char* text) noexcept;

// The block buffer of a paper at 360 or 720 dpi exactly; null for any other
// resolution and for a paper index outside its list.
char* GetPaperBlockBuffer(float resolution, int cartridge, int paper_index, int colour) noexcept;

// ParsePaperBlock of the paper's block; nothing when it has no block.
void LoadPaperSettings(int paper_index, float resolution, int cartridge, Paper_Settings& settings,
                       int colour) noexcept;
// FormatPaperBlock into the paper's block; nothing when it has no block.
void StorePaperSettings(int paper_index, float resolution, int cartridge,
                        const Paper_Settings& settings, int colour) noexcept;
