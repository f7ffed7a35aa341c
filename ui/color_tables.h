// Colour values of the colour lists (0x00BBGGRR, red in the low byte) and
// the two tables that give them their on-screen colours.
#pragma once

#include <array>

// The item data of list entries 0 to 7 ("White" to "Black"). White and black
// are stored exchanged: "White" holds 0x000000 and "Black" 0xFFFFFF.
extern const std::array<int, 8> BasicColorValues;
// The swatch colour of each basic colour name, in entry order: real colours.
extern const std::array<int, 8> BasicColorTable;
// The colour of each index of the colour picker's palette; all 256 differ.
extern const std::array<int, 256> IndexColorTable;

// The list entry of a basic value, or -1 for any other value.
int BasicColorIndex(int value);
// The palette index at which the colour picker starts: a basic value's entry
// index, else the index from 1 to 255 holding the value, else 0. A result of
// 8 or more is a palette colour that is no basic value.
int ColorToIndex(int value);
