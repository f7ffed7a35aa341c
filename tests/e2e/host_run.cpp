/*
 * Helpers for end-to-end tests of plothost. They provide a per-test scratch folder and run the
 * host through the shell or on a pseudo-terminal, capturing its output. A Preload sets environment
 * variables that only runs started during its lifetime inherit. The rest read the host's outputs
 * (PWG pages through plothost::Pwg_Reader, in-memory CUPS raster streams, PNG files) or build plot
 * description JSON for it to read.
 */
#include "host_run.h"

#include "pwg_reader.h"

#include <png.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pty.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace e2e {

namespace {

// One argument for the shell, quoted.
std::string quoted(const std::string& text) {
    // Each embedded single quote becomes '\'' (close, escaped quote, reopen), so it's turns into
    // 'it'\''s'.
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The folder name joins the process id with the current test's suite.name, and every character
// other than a letter, digit or dot becomes '_'. Concurrent test processes and different tests
// therefore get different folders, and outside a test the name part is "e2e". A leftover folder of
// the same name is removed first.
Scratch::Scratch() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name =
        test ? std::string(test->test_suite_name()) + "." + test->name() : std::string("e2e");
    std::string safe;
    for (char c : name)
        safe += std::isalnum(static_cast<unsigned char>(c)) || c == '.' ? c : '_';
    m_folder = fs::temp_directory_path() / ("velko-e2e-" + std::to_string(::getpid()) + "-" + safe);
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
}

Scratch::~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
}

fs::path Scratch::write(const std::string& name, const std::string& text) const {
    const fs::path file = m_folder / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

std::vector<std::string> Scratch::files() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(m_folder))
        names.push_back(entry.path().filename().string());
    // Sorted so tests can compare listings whatever order the directory yields.
    std::sort(names.begin(), names.end());
    return names;
}

fs::path host_program() {
    return fs::path(VELKO_HOST_DIR) / "plothost";
}

// Builds one shell command that enters folder, runs program with every word quoted, sends stdout
// and stderr to .host-out and .host-err in that folder, and reads stdin from /dev/null. The two
// files are read back and then deleted. Any status that is not a normal exit, such as death by a
// signal, gives exit_code -1.
Host_Run run(const fs::path& program, const std::vector<std::string>& arguments,
             const fs::path& folder) {
    std::string command = "cd " + quoted(folder.string()) + " && " + quoted(program.string());
    for (const std::string& argument : arguments)
        command += " " + quoted(argument);
    const fs::path out = folder / ".host-out";
    const fs::path err = folder / ".host-err";
    command += " >" + quoted(out.string()) + " 2>" + quoted(err.string()) + " </dev/null";
    Host_Run result;
    const int status = std::system(command.c_str());
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = read_file(out);
    result.err = read_file(err);
    fs::remove(out);
    fs::remove(err);
    return result;
}

Preload::Preload(const char* library, const char* variable, const std::string& value)
    : Preload(library, Variables{{variable, value}}) {}

// The variables go into this process's own environment, so every child started while this object
// lives inherits them. The earlier ASAN_OPTIONS is kept so the destructor can put it back.
Preload::Preload(const char* library, Variables variables) : m_variables(std::move(variables)) {
    if (const char* options = std::getenv("ASAN_OPTIONS"))
        m_asan_options = options;
    setenv("LD_PRELOAD", library, 1);
    for (const auto& [name, value] : m_variables)
        setenv(name.c_str(), value.c_str(), 1);
    // The sanitizer runtime then no longer comes first.
    const std::string options =
        (m_asan_options ? *m_asan_options + ":" : std::string()) + "verify_asan_link_order=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
}

// LD_PRELOAD and the named variables are unset rather than restored, while ASAN_OPTIONS gets back
// exactly its earlier value or is removed.
Preload::~Preload() {
    unsetenv("LD_PRELOAD");
    for (const auto& variable : m_variables)
        unsetenv(variable.first.c_str());
    if (m_asan_options)
        setenv("ASAN_OPTIONS", m_asan_options->c_str(), 1);
    else
        unsetenv("ASAN_OPTIONS");
}

// Each fault pairs a preload variable aimed at folder with the error text the host is expected to
// report for it.
std::vector<Folder_Sync_Fault> folder_sync_faults(const std::string& folder) {
    return {{"folder that cannot be opened",
             {{"E2E_FAIL_FOLDER_OPEN_OF", folder}},
             "Permission denied"},
            {"failed folder sync", {{"E2E_FAIL_FOLDER_SYNC_OF", folder}}, "Input/output error"}};
}

// Runs the host on a pseudo-terminal, so its stdout and stderr both arrive in out as one stream
// with the terminal's line endings, and err stays empty. If forkpty fails, the result is returned
// as default-constructed. The child exits with 127 when chdir or execv fails.
Host_Run run_host_on_terminal(const std::vector<std::string>& arguments, const fs::path& folder) {
    const std::string program = host_program().string();
    std::vector<std::string> words = {program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which must stay alive and unchanged until execv.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    Host_Run result;
    int terminal = -1;
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    if (child < 0)
        return result;
    if (child == 0) {
        if (chdir(folder.c_str()) == 0)
            execv(program.c_str(), argv.data());
        _exit(127);
    }
    char buffer[4096];
    for (;;) {
        // A read interrupted by a signal is retried; any other error or end of data ends the
        // capture.
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count > 0)
            result.out.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0 || errno != EINTR)
            break; // EIO once the host has closed its side
    }
    close(terminal);
    int status = 0;
    waitpid(child, &status, 0);
    result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Replays the captured text as a terminal shows it: '\r' returns to column 0 so later characters
// overwrite, and '\n' starts a new line. For example, "abc\rX\n" yields the single line "Xbc".
// Trailing spaces are trimmed, and the empty line after a final newline is dropped.
std::vector<std::string> terminal_lines(const std::string& received) {
    std::vector<std::string> lines(1);
    std::size_t column = 0;
    for (char c : received) {
        if (c == '\n') {
            lines.emplace_back();
            column = 0;
        } else if (c == '\r') {
            column = 0;
        } else {
            std::string& line = lines.back();
            if (column < line.size())
                line[column] = c;
            else
                line += c;
            ++column;
        }
    }
    for (std::string& line : lines)
        line.erase(line.find_last_not_of(' ') + 1);
    if (lines.back().empty())
        lines.pop_back();
    return lines;
}

// The offset is y * cupsBytesPerLine + x * channels(): with 3 channels and 300 bytes per line,
// x=2, y=1 starts at 306. A one-channel pixel repeats its value for all three colours.
std::vector<int> Page::rgb(int x, int y) const {
    const std::size_t at = static_cast<std::size_t>(y) * header.cupsBytesPerLine +
                           static_cast<std::size_t>(x) * channels();
    if (channels() == 1)
        return {pixels[at], pixels[at], pixels[at]};
    return {pixels[at], pixels[at + 1], pixels[at + 2]};
}

// Each page's header is read first, then cupsHeight lines of cupsBytesPerLine bytes into a
// zero-filled buffer. The same Page is reused for every page, and push_back stores a copy of it.
std::vector<Page> decode_pages(const fs::path& file) {
    plothost::Pwg_Reader reader(plothost::read_output_file(file.string()));
    std::vector<Page> pages;
    Page page;
    while (reader.next_page(page.header)) {
        page.pixels.assign(
            static_cast<std::size_t>(page.header.cupsBytesPerLine) * page.header.cupsHeight, 0);
        for (unsigned y = 0; y < page.header.cupsHeight; ++y)
            reader.read_line(page.pixels.data() +
                                 static_cast<std::size_t>(y) * page.header.cupsBytesPerLine,
                             page.header.cupsBytesPerLine);
        pages.push_back(page);
    }
    return pages;
}

// Every line of a page is read into a scratch buffer and discarded before the next header is asked
// for.
std::vector<cups_page_header2_t> page_headers(const fs::path& file) {
    plothost::Pwg_Reader reader(plothost::read_output_file(file.string()));
    std::vector<cups_page_header2_t> headers;
    cups_page_header2_t header{};
    std::vector<unsigned char> line;
    while (reader.next_page(header)) {
        line.resize(header.cupsBytesPerLine);
        for (unsigned y = 0; y < header.cupsHeight; ++y)
            reader.read_line(line.data(), header.cupsBytesPerLine);
        headers.push_back(header);
    }
    return headers;
}

namespace {

// A read cursor over bytes, which must outlive the raster that reads through it.
struct Stream_Reading {
    const std::string& bytes;
    std::size_t at = 0;
};

// Read callback for cupsRasterOpenIO: copies at most length bytes from the cursor and advances it,
// returning 0 once all bytes are used.
ssize_t read_stream_bytes(void* context, unsigned char* buffer, size_t length) {
    auto* reading = static_cast<Stream_Reading*>(context);
    const std::size_t count = std::min(length, reading->bytes.size() - reading->at);
    std::memcpy(buffer, reading->bytes.data() + reading->at, count);
    reading->at += count;
    return static_cast<ssize_t>(count);
}

} // namespace

// Decoding stops at the first page whose pixels come back short, and that page is left out. If the
// raster cannot be opened, the result is empty.
std::vector<Page> pages_of_one_stream(const std::string& bytes) {
    Stream_Reading reading{bytes};
    cups_raster_t* raster = cupsRasterOpenIO(&read_stream_bytes, &reading, CUPS_RASTER_READ);
    std::vector<Page> pages;
    Page page;
    while (raster != nullptr && cupsRasterReadHeader2(raster, &page.header)) {
        page.pixels.assign(
            static_cast<std::size_t>(page.header.cupsBytesPerLine) * page.header.cupsHeight, 0);
        const auto size = static_cast<unsigned>(page.pixels.size());
        if (cupsRasterReadPixels(raster, page.pixels.data(), size) != size)
            break;
        pages.push_back(page);
    }
    if (raster != nullptr)
        cupsRasterClose(raster);
    return pages;
}

// The page texts are spliced in raw, joined by ",\n", so each must already be a JSON object.
std::string description(const std::vector<std::string>& pages) {
    std::string list;
    for (const std::string& page : pages)
        list += (list.empty() ? "" : ",\n") + page;
    return R"({"format": "odrin-plot-description", "version": 1, "pages": [)" + list + "]}";
}

// All three arguments are spliced raw into the JSON. more_members goes straight before
// "primitives", so when it is not empty it must end with a comma.
std::string small_page(const std::string& entry, const std::string& primitives,
                       const std::string& more_members) {
    return R"({"document": "C:\\plots\\small.dwg",
               "media": {"source": "P0", "size": "User-Custom 1", "printable_bounds": [0, 20, 0, 10]},
               "res_color_mem": {"entry": ")" +
           entry + R"(", "resolution": 0}, )" + more_members + R"( "primitives": [)" + primitives +
           "]}";
}

// rgba must hold width * height * 4 bytes, one row every width * 4 bytes. Because this returns
// void, ASSERT_TRUE can fail the current test from here.
void write_png(const fs::path& file, int width, int height, const std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    ASSERT_TRUE(png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), width * 4, nullptr))
        << image.message;
}

// Any input is converted to 8-bit RGB. width and height are set only after both libpng steps
// succeed, so a failed read leaves them as the Png default.
Png read_png(const fs::path& file) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    Png png;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return png;
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr))
        return png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    return png;
}

} // namespace e2e
