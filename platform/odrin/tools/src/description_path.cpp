/*
 * Builds the description path from the driver path's folder, the language folder and the driver
 * name without its last extension.
 */
#include "odrtools/description_path.h"

ZT_String md_description_file_path(std::u16string_view driver_path, std::u16string_view language) {
    const std::size_t separator = driver_path.find_last_of(u"\\/");
    const std::size_t name_start = separator == std::u16string_view::npos ? 0 : separator + 1;
    std::u16string_view name = driver_path.substr(name_start);
    const std::size_t extension = name.rfind(u'.');
    // Only the last extension is dropped, and a leading dot does not count as one: "a.b.zdi" keeps
    // "a.b", and ".zdi" stays ".zdi".
    if (extension != std::u16string_view::npos && extension > 0)
        name = name.substr(0, extension);
    if (name.empty())
        return {};
    ZT_String path(driver_path.substr(0, name_start));
    // With no language, the file lies beside the driver.
    if (!language.empty())
        path.append(language).append(u'\\');
    return path.append(name).append(u".DRC");
}
