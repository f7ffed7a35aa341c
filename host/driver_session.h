// The driver loaded for a plot: its plotter definition built through its
// class factory and filled by its description loader, as the framework
// does, and its devices created through ZD_Create_Plotter_Device.
#pragma once

#include "driver_members.h"
#include "host_error.h"
#include "loaded_driver.h"
#include "plot_output.h"

#include "odrin/abort_progress.h"
#include "odrin/plotter_device_data.h"
#include "odrin/stored_configuration.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace plothost {

struct Device_Deleter {
    // The framework deletes a device through its virtual destructor.
    void operator()(ZT_Plotter_Device_Data* device) const { delete device; }
};
using Device_Holder = std::unique_ptr<ZT_Plotter_Device_Data, Device_Deleter>;

class Driver_Session {
  public:
    // Host_Error when the driver is not loaded or lacks an export, or its
    // description cannot be loaded; the driver's errors propagate. The
    // driver must stay loaded while the session and the errors it threw
    // live (the records name strings of its resource library).
    Driver_Session(const Loaded_Driver& driver, const std::u16string& driver_path,
                   ZT_Smart_Pointer<ZT_Error_Handler> handler);
    ~Driver_Session();
    Driver_Session(const Driver_Session&) = delete;
    Driver_Session& operator=(const Driver_Session&) = delete;

    const ZT_Plotter_Capabilities& capabilities() const noexcept { return *m_capabilities; }
    const ZT_Smart_Pointer<ZT_Error_Handler>& error_handler() const noexcept { return m_handler; }
    // The configuration the capabilities give by default, as stored.
    ZT_Stored_Plotter_Configuration default_configuration() const;

    // Null when the driver cannot make one.
    Device_Holder create_device() const;
    // The definition of a page: the stored configuration (made valid for
    // the capabilities) and a shoebox naming the page's output and the
    // plot's abort object.
    ZT_Plotter_Definition& definition_for(const ZT_Stored_Plotter_Configuration& configuration,
                                          const Page_Output& output,
                                          const ZT_Smart_Pointer<ZT_Abort_Progress>& abort);

  private:
    Driver_Members m_members;
    std::unique_ptr<Driver_Class_Factory> m_factory;
    ZT_Smart_Pointer<ZT_Error_Handler> m_handler;
    ZT_Smart_Pointer<ZT_Plotter_Definition> m_definition;
    ZT_Smart_Pointer<ZT_Plotter_Capabilities> m_capabilities;
};

} // namespace plothost
