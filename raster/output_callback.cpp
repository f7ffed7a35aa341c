// The device's writes onto the plot output, and the callback through which
// the print module hands over its printer data.
#include "output_callback.h"

#include "copies_spool.h"
#include "printmodule/print_module_records.h"
#include "raster_driver.h"
#include "raster_state.h"

#include <type_traits>

static_assert(std::is_same_v<decltype(&print_module_write_callback), Print_Output_Callback>);

std::int32_t RASTER_Driver::write_output(const void* bytes, std::int32_t count) {
    if (m_write_failed)
        return 0;
    if (m_plotter_io && m_plotter_io->write(bytes, count) == count)
        return 0;
    if (m_abort_object != nullptr)
        m_abort_object->query(ZT_Abort_Progress::query_output_failed);
    m_write_failed = true;
    return 1;
}

std::int32_t print_module_write_callback(void*, const void* bytes, std::int32_t count) try {
    if (bytes == nullptr || count <= 0)
        return 1;
    Raster_State& state = raster_state();
    if (state.current_driver != nullptr)
        state.current_driver->write_output(bytes, count);
    state.spool.append(bytes, count);
    return 1;
} catch (...) {
    return 1; // nothing may cross into the print module
}
