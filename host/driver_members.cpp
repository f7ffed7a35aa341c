#include "driver_members.h"

namespace plothost {

namespace {

// The driver's exported names (the C++ names of the members).
constexpr char factory_constructor[] = "_ZN31ZT_RASTER_Plotter_Class_FactoryC1Ev";
constexpr char factory_destructor[] = "_ZN31ZT_RASTER_Plotter_Class_FactoryD1Ev";
constexpr char create_definition[] = "_ZNK31ZT_RASTER_Plotter_Class_Factory28ZD_Create_Plotter_"
                                     "DefinitionE16ZT_Smart_PointerI16ZT_Error_HandlerE";
constexpr char create_loader[] = "_ZNK31ZT_RASTER_Plotter_Class_Factory21ZD_Create_Caps_"
                                 "LoaderE16ZT_Smart_PointerI16ZT_Error_HandlerE";
constexpr char loader_load[] = "_ZN22RASTER_DRC_Caps_Loader4LoadE16ZT_Smart_PointerI21ZT_Plotter_"
                               "DefinitionEN14ZT_Caps_Loader11Load_PolicyE";

template <class Member>
bool find(HMODULE driver, const char* name, Member& member, std::string& missing) {
    // Through void (*)(), the type that stands for any function type.
    member = reinterpret_cast<Member>(reinterpret_cast<void (*)()>(GetProcAddress(driver, name)));
    if (member == nullptr)
        missing = name;
    return member != nullptr;
}

} // namespace

bool find_driver_members(HMODULE driver, Driver_Members& members, std::string& missing) {
    return find(driver, factory_constructor, members.construct_factory, missing) &&
           find(driver, factory_destructor, members.destroy_factory, missing) &&
           find(driver, create_definition, members.create_definition, missing) &&
           find(driver, create_loader, members.create_loader, missing) &&
           find(driver, loader_load, members.load, missing);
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
