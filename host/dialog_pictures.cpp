#include "dialog_pictures.h"

#include "dialog_report.h"

#include "win32/automation.h"

#include <cctype>
#include <cstdio>
#include <filesystem>

namespace plothost {

namespace {

// Letters and digits of the caption; runs of anything else become one '-'.
std::string file_name_part(const std::string& caption) {
    std::string part;
    for (const char c : caption) {
        if (std::isalnum(static_cast<unsigned char>(c)))
            part += c;
        else if (!part.empty() && part.back() != '-')
            part += '-';
    }
    while (!part.empty() && part.back() == '-')
        part.pop_back();
    return part.empty() ? "dialog" : part;
}

} // namespace

void Dialog_Pictures::write(HWND dialog, int order, const char* moment) const {
    char number[16];
    std::snprintf(number, sizeof number, "%02d", order);
    const std::string name = std::string(number) + "-" +
                             file_name_part(window_caption_text(dialog)) + "-" + moment + ".png";
    const std::string path = (std::filesystem::path(m_folder) / name).string();
    if (!win32::automation::write_png(dialog, path))
        std::fprintf(stderr, "plothost: warning: cannot write the picture %s\n", path.c_str());
}

} // namespace plothost
