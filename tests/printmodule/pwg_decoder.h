// Reads back a PWG Raster stream held in memory.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <vector>

struct Decoded_Page {
    cups_page_header2_t header;
    std::vector<std::vector<std::uint8_t>> rows;
};

// Every page of the stream; stops at the first page that cannot be read.
std::vector<Decoded_Page> decode_pwg(const std::vector<std::uint8_t>& stream);
