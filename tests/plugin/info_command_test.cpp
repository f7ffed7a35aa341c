// plothost info on the installed layout: the host reaches the driver's
// exported members by name and prints what the definition describes.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct Host_Run {
    int exit_code;
    // Set to -1 when the pipe cannot be opened or the host does not exit normally.
    std::string output; // stdout and stderr
};

Host_Run run_info(const std::string& arguments) {
    const std::string command =
        (fs::path(VELKO_HOST_DIR) / "plothost").string() + " info " + arguments + " 2>&1";
    Host_Run run{-1, {}};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> chunk{};
    // fgets reads at most 4095 characters per chunk, and appending the chunks puts longer lines
    // back together.
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr)
        run.output += chunk.data();
    const int status = pclose(pipe);
    // A host ended by a signal has no exit status, and its run reports -1.
    run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(InfoCommand, InstalledDriverDescribesItself) {
    // With no arguments the host is left to find the installed driver itself.
    const Host_Run run = run_info("");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // The expected path goes through weakly_canonical, so it names the driver in normalised form.
    const std::string driver_path =
        "driver path:      " +
        fs::weakly_canonical(fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi"))
            .string() +
        "\n";
    // The lines ending in "\n" must appear whole; the model and operating-system lines are checked
    // only as prefixes.
    for (const std::string& line : std::initializer_list<std::string>{
             "version:          1.00\n", driver_path, "maker line:       \" - by VELKO\"\n",
             "locale:           4B00409\n",
             "family:           VELKO LF4xx6xx | VELKO large-format ink-jet printers\n",
             "model:            VELKO LF4xx6xx 24in and 44in |", "operating system: 2,"})
        EXPECT_NE(run.output.find(line), std::string::npos) << "missing: " << line << run.output;
    EXPECT_NE(run.output.find("resolution-colour-memory entries:"), std::string::npos)
        << run.output;
}

// Each media size with the paper its printer data names, in the size's
// orientation; the defaults are a 24-inch model, without A0.
TEST(InfoCommand, MediaSizesNameTheirPaper) {
    const std::string wide =
        "--config " +
        (fs::path(VELKO_SOURCE_DIR) / "examples" / "velko-lf44.plotter.json").string();
    const struct {
        std::string arguments;
        const char* size;
        const char* paper;
    } cases[] = {
        {"", "A4_Roll_Paper_Portrait", "iso_a4_210x297mm (210 x 297 mm), from P0"},
        {"", "A4_Roll_Paper_Landscape", "iso_a4_210x297mm (297 x 210 mm), from P0"},
        {"", "A4_Manual_Feed", "iso_a4_210x297mm (210 x 297 mm), from P3"},
        {"", "A0_Roll_Paper_Portrait", "no paper of the configuration holds it"},
        {wide, "A0_Roll_Paper_Portrait", "iso_a0_841x1189mm (841 x 1189 mm), from P0"},
    };
    // Each configuration is run once, and every case picks its run by whether it has arguments.
    const Host_Run runs[] = {run_info(""), run_info(wide)};
    for (const Host_Run& run : runs)
        ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const auto& c : cases) {
        const Host_Run& run = runs[c.arguments.empty() ? 0 : 1];
        // A size is found on a line indented by two spaces and followed by a space, so a size
        // whose name merely begins with another size's name does not match.
        const std::size_t line = run.output.find(std::string("\n  ") + c.size + ' ');
        ASSERT_NE(line, std::string::npos) << c.size << run.output;
        const std::size_t next = run.output.find('\n', line + 1);
        // The next line, with its leading newline, must equal the paper text indented by four
        // spaces, for example "\n    iso_a4_210x297mm (210 x 297 mm), from P0".
        EXPECT_EQ(run.output.substr(next, run.output.find('\n', next + 1) - next),
                  std::string("\n    ") + c.paper)
            << c.size << ' ' << c.arguments;
    }
}

// The driver and its resource library are copied but the language folder gets no description file,
// so initialisation fails at the description step with exit code 1.
TEST(InfoCommand, BadInstallationsEndInAClearError) {
    const fs::path root = fs::temp_directory_path() / ("velko-info-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "en");
    const fs::path installed = fs::path(VELKO_OUT_DIR) / "drivers";
    fs::copy_file(installed / (VELKO_DRIVER_NAME ".zdi"), root / (VELKO_DRIVER_NAME ".zdi"));
    fs::copy_file(installed / "en" / (VELKO_DRIVER_NAME "Res.dll"),
                  root / "en" / (VELKO_DRIVER_NAME "Res.dll"));
    const std::string driver = (root / (VELKO_DRIVER_NAME ".zdi")).string();

    const Host_Run no_description = run_info(driver);
    EXPECT_EQ(no_description.exit_code, 1) << no_description.output;
    EXPECT_NE(
        no_description.output.find("error 103, INTERNAL ERROR - Driver initialization failure "
                                   "in ZT_RASTER_Plotter_Definition::initMetaCaps: DRC File"),
        std::string::npos)
        << no_description.output;

    // A driver file that does not exist is reported as one the host cannot load.
    const Host_Run no_driver = run_info((root / "missing.zdi").string());
    EXPECT_EQ(no_driver.exit_code, 1) << no_driver.output;
    EXPECT_NE(no_driver.output.find("cannot load"), std::string::npos) << no_driver.output;
    fs::remove_all(root);
}

} // namespace
