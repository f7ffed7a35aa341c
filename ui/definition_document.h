// The Advanced Definitions document as a whole: checking a text and writing
// one into DefinitionText.
#pragma once

#include <cstddef>

// True when the NUL-terminated `text` has a root element and both sections
// hold all 22 paper blocks with their ten elements, each within its limit.
// Values, order, duplicates, nesting and layout are not looked at; every
// check runs even after one has failed.
bool ValidateDefinitionText(const char* text) noexcept;

enum class Definition_Source {
    defaults,     // each paper's row of paper_default_table
    paper_blocks, // each paper's block buffer
};

// Builds the whole document in DefinitionText in the canonical layout and
// returns its length. A block that does not parse gives zeros for the values
// it lacks.
std::size_t WriteDefinitionText(Definition_Source source) noexcept;
