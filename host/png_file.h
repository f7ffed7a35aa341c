// PNG files the host writes (previews, pictures of dialogs): staged beside
// the target and renamed over it only when whole, so a failed write keeps
// the earlier picture. "-" is standard output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace plothost {

// File_Error unless `path` (host path) can take a PNG: what is there is a
// regular file that holds a PNG, and a new file can be made beside it;
// standard output, when it is no terminal.
// Checked before the work whose result it receives.
void check_png_target(const std::string& path);

// RGB rows of width * 3 bytes, `height` of them. File_Error naming the
// path when it cannot be written; the file is then as it was.
void write_png_file(const std::string& path, int width, int height,
                    const std::vector<std::uint8_t>& rgb);

} // namespace plothost
