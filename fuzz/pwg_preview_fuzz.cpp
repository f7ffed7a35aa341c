// Any bytes as printer output given to the preview: it scales the pages
// into one sheet or refuses the output with its error. The sheet is not
// written: a PNG file's staging and flush are no reading of the input.
//
// The reader's work follows the bytes, but a few bytes of compressed lines
// can stand for a page whose preview alone is large, so output whose pages
// ask for more rows than a small page's preview is left out: one input
// runs in milliseconds.
#include "fuzz_scratch_folder.h"

#include "host_error.h"
#include "png_preview.h"
#include "pwg_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

constexpr int preview_width = 64;
// Of all pages together, at `preview_width`.
constexpr std::uint64_t most_preview_rows = 4096;

// Whether the pages the reader gives, up to where it stops, stay within
// the limit.
bool small_enough(const std::uint8_t* data, std::size_t size) {
    std::uint64_t preview_rows = 0;
    try {
        plothost::Pwg_Reader reader(std::string(reinterpret_cast<const char*>(data), size));
        cups_page_header2_t header;
        while (reader.next_page(header)) {
            const std::uint64_t width = std::max(1u, header.cupsWidth);
            preview_rows += std::uint64_t{header.cupsHeight} * preview_width / width + 1;
            if (preview_rows > most_preview_rows)
                return false;
        }
    } catch (const plothost::Pwg_Error&) {
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!small_enough(data, size))
        return -1; // libFuzzer 15 and later keep it out of the corpus
    const std::string output = fuzz::write_input("output.pwg", data, size).string();
    try {
        plothost::make_preview({output}, preview_width);
    } catch (const plothost::Preview_Error&) {
    } catch (const plothost::Pwg_Error&) {
    } catch (const plothost::Host_Error&) {
    }
    return 0;
}
