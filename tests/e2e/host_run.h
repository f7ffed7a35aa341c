// Running the plot host on the installed layout, in a scratch folder of the
// test, and reading back what it printed.
#pragma once

#include <cups/raster.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace e2e {

namespace fs = std::filesystem;

struct Host_Run {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// The bytes of a file; empty when it cannot be read.
std::string read_file(const fs::path& file);

// A fresh folder for one test, removed afterwards.
class Scratch {
  public:
    Scratch();
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& folder() const { return m_folder; }
    fs::path path(const std::string& name) const { return m_folder / name; }
    fs::path write(const std::string& name, const std::string& text) const;
    // Files in the folder, sorted.
    std::vector<std::string> files() const;

  private:
    fs::path m_folder;
};

fs::path host_program();

// Runs `program` with the arguments, in `folder`; stdout and stderr apart.
Host_Run run(const fs::path& program, const std::vector<std::string>& arguments,
             const fs::path& folder);
inline Host_Run run_host(const std::vector<std::string>& arguments, const fs::path& folder) {
    return run(host_program(), arguments, folder);
}

// For its scope, every program run has `library` preloaded and `variable`
// set to `value`.
class Preload {
  public:
    using Variables = std::vector<std::pair<std::string, std::string>>;

    Preload(const char* library, const char* variable, const std::string& value);
    Preload(const char* library, Variables variables);
    ~Preload();
    Preload(const Preload&) = delete;
    Preload& operator=(const Preload&) = delete;

  private:
    Variables m_variables;
    std::optional<std::string> m_asan_options; // as they were
};

// A way the preload library makes a folder impossible to sync after a
// rename into it, and the system's reason the host then gives.
struct Folder_Sync_Fault {
    const char* name;
    Preload::Variables variables;
    const char* reason;
};
// Both ways, for the folders whose path holds `folder`: its open refused
// (as for a folder of mode 0300) and its fsync failing.
std::vector<Folder_Sync_Fault> folder_sync_faults(const std::string& folder);

// Runs the host with stdout and stderr on one pseudo-terminal, as a user at
// a terminal sees it; `out` holds all the terminal received.
Host_Run run_host_on_terminal(const std::vector<std::string>& arguments, const fs::path& folder);
// The lines a terminal shows after `received` ("\r" returns to the start of
// the line, later characters overwrite earlier ones).
std::vector<std::string> terminal_lines(const std::string& received);

struct Page {
    cups_page_header2_t header{};
    std::vector<std::uint8_t> pixels; // rows of header.cupsBytesPerLine bytes

    int width() const { return static_cast<int>(header.cupsWidth); }
    int height() const { return static_cast<int>(header.cupsHeight); }
    int channels() const { return static_cast<int>(header.cupsNumColors); }
    // R, G, B of a pixel (a grey page gives the grey three times).
    std::vector<int> rgb(int x, int y) const;
};

// Every page of the output file, in order.
std::vector<Page> decode_pages(const fs::path& file);
// Only their headers, for pages too large to hold decoded.
std::vector<cups_page_header2_t> page_headers(const fs::path& file);
// Every page that libcups' own reader reads from the bytes as one stream,
// as a filter of a printing system reads its input: header after header
// until cupsRasterReadHeader2 ends.
std::vector<Page> pages_of_one_stream(const std::string& bytes);

// A plot description with these pages (JSON objects).
std::string description(const std::vector<std::string>& pages);
// A small page: "User-Custom 1" of 20 by 10 mm at 360 dpi, whose printed
// window is x 0 to 282, y 1 to 142 in device units (page row = 142 - y).
std::string small_page(const std::string& entry, const std::string& primitives,
                       const std::string& more_members = "");
inline constexpr int small_top = 142;

// The 44-inch model's example configuration, and an A0 page for it at 720
// dpi in True Color: a page image of 3.2 GB.
inline const std::string large_roll_configuration =
    std::string(VELKO_SOURCE_DIR) + "/examples/velko-lf44.plotter.json";
inline constexpr const char* a0_page_at_720_dpi =
    R"({"document": "C:\\plots\\a0.dwg", "media": {"size": "A0_Roll_Paper_Portrait"},
        "res_color_mem": {"entry": "True Color", "resolution": 1},
        "primitives": [{"type": "clear"}]})";

// A stored plotter configuration whose background colour is white.
inline constexpr const char* white_background_configuration =
    R"({"format": "odrin-plotter-configuration", "version": 1,
        "media": {"source": "P0", "size": "User-Custom 1", "copies": 1,
                  "printable_bounds": [0, 20, 0, 10]},
        "res_color_mem": {"entry": "True Color", "resolution": 0, "color_value": 4,
                          "dpi": [360, 360]},
        "custom": [{"key": "RASTER_RGB_Back_Color", "type": "long", "value": 16777215}]})";

// Writes RGBA pixels, rows top first, as a PNG file.
void write_png(const fs::path& file, int width, int height, const std::vector<std::uint8_t>& rgba);

struct Png {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};
Png read_png(const fs::path& file);

} // namespace e2e
