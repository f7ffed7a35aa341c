/*
 * Writes each picture under a name made of the two-digit order, the caption reduced to letters and
 * digits, and the moment. write renders the dialog through the automation layer and repacks its
 * pixels as RGB bytes for the PNG writer. An empty rendering or a failed write gives a warning on
 * stderr, and the run goes on.
 */
#include "dialog_pictures.h"

#include "dialog_report.h"
#include "host_error.h"
#include "png_file.h"

#include "win32/automation.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace plothost {

namespace {

// Letters and digits of the caption; runs of anything else become one '-'.
std::string file_name_part(const std::string& caption) {
    // Non-alphanumeric characters before the first letter are skipped, and trailing dashes are
    // removed: "  Paper / Config " gives "Paper-Config".
    std::string part;
    for (const char c : caption) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            part += c;
        else if (!part.empty() && part.back() != '-')
            part += '-';
    }
    while (!part.empty() && part.back() == '-')
        part.pop_back();
    // A caption with no letters or digits, or an empty one, is named "dialog".
    return part.empty() ? "dialog" : part;
}

} // namespace

void Dialog_Pictures::write(HWND dialog, int order, const char* moment) const {
    char number[16];
    // At least two digits: order 3 gives "03", order 123 gives "123".
    std::snprintf(number, sizeof number, "%02d", order);
    const std::string name = std::string(number) + "-" +
                             file_name_part(window_caption_text(dialog)) + "-" + moment + ".png";
    const std::string path = (std::filesystem::path(m_folder) / name).string();
    const win32::automation::Image image = win32::automation::render(dialog);
    if (image.width <= 0 || image.height <= 0) {
        std::fprintf(stderr, "plothost: warning: %s: the dialog has nothing to draw\n",
                     path.c_str());
        return;
    }
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.pixels.size() * 3);
    // Takes bits 16-23, 8-15 and 0-7 as red, green and blue: 0x00FF8000 gives 255, 128, 0.
    for (const std::uint32_t pixel : image.pixels)
        rgb.insert(rgb.end(),
                   {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                    static_cast<std::uint8_t>(pixel)});
    try {
        write_png_file(path, image.width, image.height, rgb);
    } catch (const Host_Error& error) {
        std::fprintf(stderr, "plothost: warning: %s\n", error.what());
    }
}

} // namespace plothost
