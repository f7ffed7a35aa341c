// Any bytes as printer output given to the preview: it writes a PNG of the
// pages or refuses the output with its error.
#include "fuzz_scratch_folder.h"

#include "host_error.h"
#include "png_preview.h"
#include "pwg_reader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string output = fuzz::write_input("output.pwg", data, size).string();
    const std::string png = (fuzz::scratch_folder() / "preview.png").string();
    try {
        plothost::write_preview({output}, png, 64);
    } catch (const plothost::Preview_Error&) {
    } catch (const plothost::Pwg_Error&) {
    } catch (const plothost::Host_Error&) {
    }
    return 0;
}
