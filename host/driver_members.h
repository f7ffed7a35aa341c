// The driver's exports the host calls: its class factory and description
// loader, reached by their exported names, and its device's creator.
//
// The host knows the framework's classes, not the driver's. The driver
// exports its factory's constructor, destructor and creators and its
// loader's members under their (C++) names; the host looks them up in the
// loaded module and calls them on objects it holds, as a host linked with
// the driver would. The driver's factory adds no data to the standard
// factory, so the standard factory's size is the storage it needs.
#pragma once

#include "odrin/caps_loader.h"
#include "odrin/class_factory.h"
#include "odrin/error_handler.h"
#include "odrin/plotter_definition.h"
#include "odrin/plotter_device_data.h"
#include "odrin/smart_pointer.h"

#include <windows.h>

#include <memory>
#include <string>

namespace plothost {

struct Driver_Members {
    using Construct = void (*)(ZT_Plotter_Class_Factory* self);
    using Destroy = void (*)(ZT_Plotter_Class_Factory* self);
    using Create_Definition =
        ZT_Plotter_Definition* (*)(const ZT_Plotter_Class_Factory* self,
                                   ZT_Smart_Pointer<ZT_Error_Handler> handler);
    using Create_Loader = ZT_Caps_Loader* (*)(const ZT_Plotter_Class_Factory* self,
                                              ZT_Smart_Pointer<ZT_Error_Handler> handler);
    using Load = bool (*)(ZT_Caps_Loader* self, ZT_Smart_Pointer<ZT_Plotter_Definition> definition,
                          ZT_Caps_Loader::Load_Policy policy);
    using Create_Device = ZT_Plotter_Device_Data* (*)();

    Construct construct_factory = nullptr;
    Destroy destroy_factory = nullptr;
    Create_Definition create_definition = nullptr;
    Create_Loader create_loader = nullptr;
    Load load = nullptr;
    Create_Device create_device = nullptr;
};

// Every member of the driver at `path`; File_Error naming the first one it
// does not export.
Driver_Members driver_members_of(HMODULE driver, const std::u16string& path);

// The driver's class factory, built through its exported constructor and
// destroyed through its exported destructor.
class Driver_Class_Factory {
  public:
    // Null factory() when its storage cannot be had.
    explicit Driver_Class_Factory(const Driver_Members& members);
    ~Driver_Class_Factory();
    Driver_Class_Factory(const Driver_Class_Factory&) = delete;
    Driver_Class_Factory& operator=(const Driver_Class_Factory&) = delete;

    const ZT_Plotter_Class_Factory* factory() const noexcept { return m_factory; }

  private:
    const Driver_Members& m_members;
    ZT_Plotter_Class_Factory* m_factory = nullptr;
};

} // namespace plothost
