/*
 * Reads a whole image file under the framework's file rules and decodes it with libpng's
 * simplified API into 8-bit RGBA rows. Each file or decoding failure becomes a render error of
 * code 105 or 106.
 */
#include "png_file.h"

#include "render_errors.h"

#include "odrjson/json_file.h"
#include "win32/utf8.h"

#include <png.h>

namespace odrin::render {
namespace {

constexpr const WCHAR* png_function = u"ZT_Png_Image_Source::ZT_Png_Image_Source";
// One limit serves for both the raw file and the decoded bytes: 2^28 bytes.
constexpr std::size_t decoded_limit = std::size_t(1) << 28;

// Frees libpng's decoding state on every exit from read_png_rgba, thrown errors included.
struct Png_Image_Guard {
    png_image& image;
    ~Png_Image_Guard() { png_image_free(&image); }
};

} // namespace

// The whole file, read by the rules of every framework file: a FIFO or a
// device is refused, never waited on.
std::string read_image_file(const std::string& path) {
    using Fault = odrjson::File_Error::Fault;
    try {
        return odrjson::read_file(win32::utf8_to_utf16(path).c_str(), decoded_limit);
    } catch (const odrjson::File_Error& error) {
        if (error.fault() == Fault::not_a_file)
            throw_render_error(file_access, png_function, u"the image file is not a regular file");
        if (error.fault() == Fault::too_large)
            throw_render_error(damaged_file, png_function, u"the image file is too large");
        throw_render_error(file_access, png_function, u"the image file cannot be opened");
    }
}

Rgba_Image read_png_rgba(const std::string& path) {
    const std::string bytes = read_image_file(path);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const Png_Image_Guard guard{image};
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()))
        throw_render_error(damaged_file, png_function, u"the file is no PNG image");
    // Asking for RGBA once the header is read makes libpng turn any colour type and depth into
    // four bytes a pixel, so PNG_IMAGE_SIZE gives width * height * 4.
    image.format = PNG_FORMAT_RGBA;
    const std::size_t size = PNG_IMAGE_SIZE(image);
    // A width of at most 0x7FFFFFFF / 4 keeps a line of width * 4 bytes within int32, and both
    // sizes fit the int32 fields of Rgba_Image.
    if (image.width == 0 || image.height == 0 || image.width > 0x7FFFFFFFu / 4 ||
        image.height > 0x7FFFFFFFu || size > decoded_limit)
        throw_render_error(damaged_file, png_function, u"the PNG image is too large");

    Rgba_Image result;
    result.width = static_cast<std::int32_t>(image.width);
    result.height = static_cast<std::int32_t>(image.height);
    result.rgba.resize(size);
    // A row stride of 0 lets libpng use packed lines of width * 4 bytes, top line first.
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
        throw_render_error(damaged_file, png_function, u"the PNG image is damaged");
    return result;
}

} // namespace odrin::render
