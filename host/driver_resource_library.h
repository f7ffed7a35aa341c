// Where a driver module looks for its resource library as it starts: in its
// language folder, then beside it, for "<its file name>Res.dll".
#pragma once

#include <array>
#include <string>

namespace plothost {

// In that order, in the form of the module's path (its folder as given).
std::array<std::u16string, 2> resource_library_places(const std::u16string& module_path);

} // namespace plothost
