#include "driver_members.h"

#include "host_error.h"
#include "loaded_driver.h"
#include "win32/host_path.h"

#include <tuple>

namespace plothost {

namespace {

// One export of the driver: the member of Driver_Members it fills, the
// name the driver exports it under and what messages call it.
template <class Function> struct Export {
    Function Driver_Members::*member;
    const char* name;
    const char* what;
};
// Spelled out for compilers without deduction for aggregates.
template <class Function>
Export(Function Driver_Members::*, const char*, const char*) -> Export<Function>;

// Every export the host calls: the driver's class factory and loader
// members under their C++ names, and the device's creator.
constexpr std::tuple driver_exports{
    Export{&Driver_Members::construct_factory, "_ZN31ZT_RASTER_Plotter_Class_FactoryC1Ev",
           "that makes its class factory"},
    Export{&Driver_Members::destroy_factory, "_ZN31ZT_RASTER_Plotter_Class_FactoryD1Ev",
           "that releases its class factory"},
    Export{&Driver_Members::create_definition,
           "_ZNK31ZT_RASTER_Plotter_Class_Factory28ZD_Create_Plotter_"
           "DefinitionE16ZT_Smart_PointerI16ZT_Error_HandlerE",
           "that makes its plotter definition"},
    Export{&Driver_Members::create_loader,
           "_ZNK31ZT_RASTER_Plotter_Class_Factory21ZD_Create_Caps_"
           "LoaderE16ZT_Smart_PointerI16ZT_Error_HandlerE",
           "that makes its description loader"},
    Export{&Driver_Members::load,
           "_ZN22RASTER_DRC_Caps_Loader4LoadE16ZT_Smart_PointerI21ZT_"
           "Plotter_DefinitionEN14ZT_Caps_Loader11Load_PolicyE",
           "that loads its description"},
    Export{&Driver_Members::create_device, "ZD_Create_Plotter_Device",
           "that makes its plotter device"},
};

// The export `name` as a `Function`; null when the driver lacks it.
template <class Function> Function driver_export(HMODULE driver, const char* name) {
    // Through void (*)(), the type that stands for any function type.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(driver, name)));
}

} // namespace

Driver_Members driver_members_of(HMODULE driver, const std::u16string& path) {
    Driver_Members members;
    const auto find = [&](const auto& entry) {
        auto& member = members.*entry.member;
        member = driver_export<std::remove_reference_t<decltype(member)>>(driver, entry.name);
        if (member == nullptr)
            throw File_Error(win32::to_host_path(path), driver_load_failed,
                             std::string("not a driver module (it lacks the entry point ") +
                                 entry.what + ")");
    };
    std::apply([&](const auto&... entries) { (find(entries), ...); }, driver_exports);
    return members;
}

Driver_Class_Factory::Driver_Class_Factory(const Driver_Members& members) : m_members(members) {
    void* storage = ZD_Allocate_Object(sizeof(ZT_Std_Plotter_Class_Factory));
    if (storage == nullptr)
        return;
    m_factory = static_cast<ZT_Plotter_Class_Factory*>(storage);
    m_members.construct_factory(m_factory);
}

Driver_Class_Factory::~Driver_Class_Factory() {
    if (m_factory == nullptr)
        return;
    m_members.destroy_factory(m_factory);
    ZD_Free_Object(m_factory);
}

} // namespace plothost
