/*
 * Builds the two candidate paths from the module's folder: "C:\d\velko.dll" gives
 * C:\d\<language>\velkoRes.dll, then C:\d\velkoRes.dll.
 */
#include "driver_resource_library.h"

#include <ocreg/language.h>

namespace plothost {

std::array<std::u16string, 2> resource_library_places(const std::u16string& module_path) {
    // With no separator, find_last_of gives npos, and npos + 1 wraps to 0, so the folder is empty.
    const std::size_t folder_end = module_path.find_last_of(u"\\/") + 1;
    const std::u16string folder = module_path.substr(0, folder_end);
    const std::u16string file_name = module_path.substr(folder_end);
    const std::u16string name = file_name.substr(0, file_name.find_last_of(u'.')) + u"Res.dll";
    return {folder + GetLanguage() + u'\\' + name, folder + name};
}

} // namespace plothost
