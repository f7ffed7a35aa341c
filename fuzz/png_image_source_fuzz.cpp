// Any bytes as the PNG file of an image source, in colour and two-level.
// It decodes or gives its error record.
//
// A header of a few bytes can claim an image of 256 MiB that the source
// would make room for and decode, so images of more than a small number of
// pixels are left out, unless they are larger than the source takes (it
// refuses those before it decodes): one input runs in milliseconds.
#include "code_page_module.h"
#include "fuzz_scratch_folder.h"

#include "odrin/exception.h"
#include "odrin/png_image_source.h"

#include <png.h>

#include <cstddef>
#include <cstdint>

namespace {

constexpr std::uint64_t most_pixels = 1 << 16;
// What the source decodes at most, in RGBA bytes.
constexpr std::uint64_t source_limit = std::uint64_t{1} << 28;

bool small_enough(const std::uint8_t* data, std::size_t size) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const bool read = png_image_begin_read_from_memory(&image, data, size) != 0;
    const std::uint64_t pixels = std::uint64_t{image.width} * image.height;
    png_image_free(&image);
    return !read || pixels <= most_pixels || pixels * 4 > source_limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::hold_code_page_module();
    if (!small_enough(data, size))
        return -1; // libFuzzer 15 and later keep it out of the corpus
    const std::string path = fuzz::write_input("image.png", data, size).string();
    for (const auto pixels :
         {ZT_Png_Image_Source::Pixels::colour, ZT_Png_Image_Source::Pixels::two_level}) {
        try {
            const ZT_Png_Image_Source source(path, pixels);
            if (source.width() <= 0 || source.height() <= 0)
                __builtin_trap();
        } catch (const ZT_Exception&) {
        }
    }
    return 0;
}
