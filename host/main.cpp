// plothost: the application side of the driver, as the plotting framework
// would be in production.
#include "command_line.h"
#include "console_message_box.h"
#include "error_report.h"
#include "info_command.h"
#include "installation.h"
#include "load_command.h"
#include "plot_command.h"
#include "png_preview.h"
#include "pwg_reader.h"
#include "win32/utf8.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {

// A failure no command handled: a fault of the host or of the driver.
constexpr int internal_error_status = 3;

void print_usage() {
    std::fprintf(
        stderr,
        "usage: plothost plot DESCRIPTION (--output FILE | --port PORT [--spool FOLDER])\n"
        "                [--config CONFIGURATION] [--preview PNG [--preview-width PIXELS]]\n"
        "                [--driver DRIVER]\n"
        "       plothost check DESCRIPTION [--config CONFIGURATION] [--driver DRIVER]\n"
        "       plothost configure CONFIGURATION [--script SCRIPT] [--pictures FOLDER]\n"
        "                [--driver DRIVER]\n"
        "       plothost preview OUTPUT... PNG [--width PIXELS]\n"
        "       plothost load [DRIVER]\n"
        "       plothost info [DRIVER]\n"
        "  plot     plot every page of a plot description through the driver, to a file\n"
        "           (one file per page when there are several) or to a printer port\n"
        "           (a device node or a file standing for it; the copies spool is kept\n"
        "           in FOLDER, or in the current folder); --config applies a stored\n"
        "           plotter configuration; --preview writes what was printed as a PNG\n"
        "           (%d pixels wide unless told); Ctrl-C cancels the plot\n"
        "           (--cancel-at-poll N cancels at the driver's N-th cancel poll, for tests)\n"
        "  check    check a plot description against the driver without plotting\n"
        "  configure  edit the plotter's custom properties in the driver's dialogs, the\n"
        "           user played by SCRIPT (without one: show the dialog's controls and\n"
        "           cancel); after OK the configuration is written back (a missing file\n"
        "           starts from the driver's defaults); exit status %d after Cancel;\n"
        "           --pictures writes each dialog as it opens and closes as PNG files\n"
        "  preview  write the pages of PWG Raster output as a PNG\n"
        "  load     load the driver (default: the installed one) and report it\n"
        "  info     build the driver's plotter definition and print its description\n",
        plothost::default_preview_width, plothost::configure_cancelled_status);
}

int run_preview_command(const std::vector<std::string>& arguments) {
    std::string error;
    const auto options = plothost::parse_preview_options(arguments, error);
    if (!options) {
        std::fprintf(stderr, "plothost: %s\n", error.c_str());
        return 2;
    }
    try {
        const int pages =
            plothost::write_preview(options->output_files, options->png, options->width);
        std::printf("preview (%d page%s): %s\n", pages, pages == 1 ? "" : "s",
                    options->png.c_str());
        return 0;
    } catch (const plothost::Pwg_Error& failure) {
        std::fprintf(stderr, "plothost: preview: %s\n", failure.what());
    } catch (const plothost::Preview_Error& failure) {
        std::fprintf(stderr, "plothost: preview: %s\n", failure.what());
    }
    return 1;
}

int run_configure(const std::vector<std::string>& arguments) {
    std::string error;
    const auto options = plothost::parse_configure_options(arguments, error);
    if (!options) {
        std::fprintf(stderr, "plothost: %s\n", error.c_str());
        return 2;
    }
    return plothost::run_configure_command(*options);
}

int run_plot_or_check(const std::vector<std::string>& arguments, bool plot) {
    std::string error;
    const auto options = plothost::parse_plot_options(arguments, plot, error);
    if (!options) {
        std::fprintf(stderr, "plothost: %s\n", error.c_str());
        return 2;
    }
    return plothost::run_plot_command(*options);
}

std::u16string driver_argument(const std::vector<std::string>& arguments) {
    return arguments.empty() ? plothost::default_driver_path() : win32::utf8_to_utf16(arguments[0]);
}

} // namespace

int main(int argc, char** argv) try {
    if (argc < 2) {
        print_usage();
        return 2;
    }
    plothost::report_message_boxes_on_console();
    const std::string command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (command == "plot" || command == "check")
        return run_plot_or_check(arguments, command == "plot");
    if (command == "configure")
        return run_configure(arguments);
    if (command == "preview")
        return run_preview_command(arguments);
    if (command == "load" && arguments.size() <= 1)
        return plothost::run_load_command(driver_argument(arguments));
    if (command == "info" && arguments.size() <= 1)
        return plothost::run_info_command(driver_argument(arguments));
    print_usage();
    return 2;
} catch (const ZT_Exception& error) {
    plothost::print_error_record(error);
    std::fprintf(stderr, "plothost: internal error: this error record was not handled\n");
    return internal_error_status;
} catch (const std::exception& error) {
    std::fprintf(stderr, "plothost: internal error: %s\n", error.what());
    return internal_error_status;
} catch (...) {
    std::fprintf(stderr, "plothost: internal error: an unknown exception\n");
    return internal_error_status;
}
