// Any bytes as the PNG file of an image source, in colour and two-level.
// It decodes or gives its error record.
#include "fuzz_scratch_folder.h"

#include "odrin/exception.h"
#include "odrin/png_image_source.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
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
