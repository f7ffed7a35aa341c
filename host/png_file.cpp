/*
 * Checks and writes the host's PNG files. check_png_target refuses an unusable target before any
 * work is done. write_png_file encodes the RGB rows in memory with libpng's simplified API before
 * anything reaches the target. It then sends the bytes to standard output, or through a staged
 * file that replaces the target only when complete.
 */
#include "png_file.h"

#include "host_error.h"
#include "staged_file.h"
#include "standard_output.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace plothost {

namespace {

constexpr std::array<unsigned char, 8> png_signature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};

// A file shorter than the eight-byte signature fails the read and counts as holding no PNG.
bool holds_png(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::array<char, png_signature.size()> start{};
    return file.read(start.data(), start.size()) &&
           std::memcmp(start.data(), png_signature.data(), start.size()) == 0;
}

} // namespace

void check_png_target(const std::string& path) {
    if (names_standard_output(path))
        return check_standard_output_takes("a PNG");
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // An empty file is what a PNG of another run left when it was cut.
    if (std::filesystem::is_regular_file(status) && std::filesystem::file_size(path, error) > 0 &&
        !holds_png(path))
        throw File_Error(path, "will not write a PNG over it", "it holds no PNG");
    // Making a staged file beside the target shows that its folder takes a new file; the staged
    // file is not kept.
    Staged_File::create_or_fail(path, false);
}

void write_png_file(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    // Rows are packed with no padding, so the stride is exactly width * 3. The first call only
    // measures the encoded size, so the buffer can be sized for the second call.
    const png_int_32 stride = width * 3;
    if (!png_image_write_get_memory_size(image, size, 0, rgb.data(), stride, nullptr))
        throw File_Error(path, "cannot make the PNG", image.message);
    std::vector<std::uint8_t> bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, rgb.data(), stride, nullptr))
        throw File_Error(path, "cannot make the PNG", image.message);
    if (names_standard_output(path)) {
        const Broken_Pipe_Fails_Writes broken_pipe;
        if (write_standard_output(bytes.data(), size) != size)
            throw File_Error(standard_output_text, "cannot write the PNG to it",
                             errno_reason(errno));
        return;
    }
    const std::unique_ptr<Staged_File> staged = Staged_File::create_or_fail(path, false);
    // A short write throws before keep, so the earlier file stays in place.
    if (staged->write(bytes.data(), size) != size)
        throw last_error_of(path, "cannot write it");
    if (!staged->keep())
        throw File_Error(path, "cannot write it", staged->failure() + "; it is as it was");
}

} // namespace plothost
