/*
 * Runs the preview command: write_preview makes the PNG and gives the page count, which is
 * reported on success with exit status 0. Each caught failure is printed on stderr and ends in
 * status 1.
 */
#include "preview_command.h"

#include "host_error.h"
#include "png_preview.h"
#include "pwg_reader.h"
#include "standard_output.h"

#include <cstdio>

namespace plothost {

int run_preview_command(const Preview_Options& options) {
    try {
        const int pages = write_preview(options.output_files, options.png, options.width);
        // Standard output carries the PNG when it goes there.
        const bool png_on_standard_output = names_standard_output(options.png);
        // When the PNG goes to standard output, the report goes to stderr so it stays out of the
        // image bytes. One page prints "preview (1 page): ...", and any other count gets "pages".
        std::fprintf(png_on_standard_output ? stderr : stdout, "preview (%d page%s): %s\n", pages,
                     pages == 1 ? "" : "s",
                     png_on_standard_output ? standard_output_text : options.png.c_str());
        return 0;
    } catch (const Pwg_Error& failure) {
        std::fprintf(stderr, "plothost: %s\n", failure.what());
    } catch (const Preview_Error& failure) {
        std::fprintf(stderr, "plothost: %s\n", failure.what());
    } catch (const Host_Error& failure) {
        print_host_error(failure);
    }
    return 1;
}

} // namespace plothost
