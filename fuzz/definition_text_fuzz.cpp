// Any bytes as an Advanced Definitions document, and as one paper block. A
// document that the validator accepts must split into 44 blocks that all
// parse, and written again from them it must be valid and hold the same
// values.
#include "definition_document.h"
#include "paper_blocks.h"
#include "ui_state.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using Document_Values = std::array<Paper_Settings, paper_block_count>;

// The values of every block; false when one does not parse.
bool read_blocks(Document_Values& values) {
    for (int number = 1; number <= paper_number_count; ++number) {
        const Paper_Kind_Of_Number paper = PaperOfNumber(number);
        for (std::size_t section = 0; section < definition_sections.size(); ++section) {
            const char* block =
                GetPaperBlockBuffer(definition_sections[section].resolution, paper.cartridge,
                                    paper.paper_index, paper.colour);
            if (block == nullptr || !ParsePaperBlock(block, values[2 * (number - 1) + section]))
                return false;
        }
    }
    return true;
}

void check(bool holds) {
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Exactly as long as the text and its NUL, so any read beyond is caught.
    std::vector<char> text(data, data + size);
    text.push_back('\0');

    Paper_Settings block_values{};
    ParsePaperBlock(text.data(), block_values);

    if (!ValidateDefinitionText(text.data()))
        return 0;
    SplitIntoPaperBlocks(text.data());
    Document_Values read{};
    check(read_blocks(read));

    const std::size_t length = WriteDefinitionText(Definition_Source::paper_blocks);
    check(length == std::strlen(DefinitionText));
    check(ValidateDefinitionText(DefinitionText));
    SplitIntoPaperBlocks(DefinitionText);
    Document_Values rewritten{};
    check(read_blocks(rewritten));
    check(rewritten == read);
    return 0;
}
