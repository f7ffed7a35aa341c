#include "png_file.h"

#include "render_errors.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace odrin::render {
namespace {

constexpr const WCHAR* png_function = u"ZT_Png_Image_Source::ZT_Png_Image_Source";
constexpr std::size_t decoded_limit = std::size_t(1) << 28;

struct Png_Image_Guard {
    png_image& image;
    ~Png_Image_Guard() { png_image_free(&image); }
};

} // namespace

Rgba_Image read_png_rgba(const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                         std::fclose);
    if (!file)
        throw_render_error(file_access, png_function, u"the image file cannot be opened");

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    const Png_Image_Guard guard{image};
    if (!png_image_begin_read_from_stdio(&image, file.get()))
        throw_render_error(damaged_file, png_function, u"the file is no PNG image");
    image.format = PNG_FORMAT_RGBA;
    const std::size_t size = PNG_IMAGE_SIZE(image);
    if (image.width == 0 || image.height == 0 || image.width > 0x7FFFFFFFu / 4 ||
        image.height > 0x7FFFFFFFu || size > decoded_limit)
        throw_render_error(damaged_file, png_function, u"the PNG image is too large");

    Rgba_Image result;
    result.width = static_cast<std::int32_t>(image.width);
    result.height = static_cast<std::int32_t>(image.height);
    result.rgba.resize(size);
    if (!png_image_finish_read(&image, nullptr, result.rgba.data(), 0, nullptr))
        throw_render_error(damaged_file, png_function, u"the PNG image is damaged");
    return result;
}

} // namespace odrin::render
