/*
 * Decodes a PWG Raster stream held in memory with libcups, feeding it through a read callback over
 * a cursor instead of a file. decode_pwg reads each header, then exactly cupsHeight rows of
 * cupsBytesPerLine bytes, and keeps a page only if every row is read whole.
 */
#include "pwg_decoder.h"

#include <algorithm>
#include <cstring>

namespace {

struct Stream_Cursor {
    const std::vector<std::uint8_t>& bytes;
    std::size_t position = 0;
};

ssize_t read_from_memory(void* context, unsigned char* buffer, size_t length) {
    auto* cursor = static_cast<Stream_Cursor*>(context);
    // Copies what is asked or what remains, whichever is less; once the stream is used up it
    // answers 0.
    const std::size_t count = std::min(length, cursor->bytes.size() - cursor->position);
    std::memcpy(buffer, cursor->bytes.data() + cursor->position, count);
    cursor->position += count;
    return static_cast<ssize_t>(count);
}

} // namespace

std::vector<Decoded_Page> decode_pwg(const std::vector<std::uint8_t>& stream) {
    std::vector<Decoded_Page> pages;
    Stream_Cursor cursor{stream};
    cups_raster_t* raster = cupsRasterOpenIO(&read_from_memory, &cursor, CUPS_RASTER_READ);
    if (raster == nullptr)
        return pages;
    Decoded_Page page{};
    while (cupsRasterReadHeader2(raster, &page.header) != 0) {
        page.rows.assign(page.header.cupsHeight,
                         std::vector<std::uint8_t>(page.header.cupsBytesPerLine));
        bool complete = true;
        for (auto& row : page.rows) {
            const auto size = static_cast<unsigned>(row.size());
            if (cupsRasterReadPixels(raster, row.data(), size) != size) {
                complete = false;
                break;
            }
        }
        // A short page ends decoding and is itself dropped.
        if (!complete)
            break;
        // Copied, so reusing page for the next header leaves this one intact.
        pages.push_back(page);
    }
    cupsRasterClose(raster);
    return pages;
}
