// plothost: the application side of the driver, as the plotting framework
// would be in production.
#include "console_message_box.h"
#include "info_command.h"
#include "installation.h"
#include "load_command.h"
#include "text.h"

#include <cstdio>
#include <cstring>

namespace {

void print_usage() {
    std::fprintf(stderr, "usage: plothost load [DRIVER]\n"
                         "       plothost info [DRIVER]\n"
                         "  load   load the driver (default: the installed one) and report it\n"
                         "  info   build the driver's plotter definition and print its description\n");
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        print_usage();
        return 2;
    }
    plothost::report_message_boxes_on_console();
    if (std::strcmp(argv[1], "load") == 0 && argc <= 3) {
        const std::u16string driver =
            argc == 3 ? plothost::widen(argv[2]) : plothost::default_driver_path();
        return plothost::run_load_command(driver);
    }
    if (std::strcmp(argv[1], "info") == 0 && argc <= 3)
        return plothost::run_info_command(argc == 3 ? plothost::widen(argv[2])
                                                    : plothost::default_driver_path());
    print_usage();
    return 2;
}
