// A preview of printer output for a person to look at: every page scaled
// to one width (each preview pixel the average of the printed pixels it
// covers), the pages one under another with a grey gap, in one PNG file.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace plothost {

class Preview_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr int default_preview_width = 800;
inline constexpr int largest_preview_width = 10000;

// The pages one under another: `height` rows of `width` * 3 bytes (RGB).
struct Preview_Sheet {
    int pages;
    int width;
    int height;
    std::vector<std::uint8_t> rgb;
};

// Reads the output files (host paths) and scales their pages. Preview_Error
// or Pwg_Error as write_preview.
Preview_Sheet make_preview(const std::vector<std::string>& output_files, int width);

// Host paths. Returns the number of pages shown. Preview_Error (or
// Pwg_Error for damaged output, File_Error for a PNG file that cannot be
// written) on failure; the PNG file is then as it was.
int write_preview(const std::vector<std::string>& output_files, const std::string& png_path,
                  int width);

} // namespace plothost
