// The standard class factory.
#include "odrin/class_factory.h"

#include "odrin/plotter_definition.h"

#include <new>
#include <utility>

namespace {

// A new T from the framework allocator; null when memory cannot be had.
// Error records of T's constructor propagate.
template <class T, class... Args> T* make(Args&&... args) {
    // Every factory method here except ZD_Create_Caps_Loader goes through make, so each reports
    // running out of memory as null rather than throwing.
    try {
        return new T(std::forward<Args>(args)...);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

} // namespace

using Factory = ZT_Std_Plotter_Class_Factory;

Factory::~ZT_Std_Plotter_Class_Factory() = default;

// The standard factory makes no caps loader; the result is always null and the error handler is
// dropped.
ZT_Caps_Loader* Factory::ZD_Create_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler>) const {
    return nullptr;
}

// The value is stored in the new custom data object; the caller owns the result.
ZT_Std_Long_Custom_Data* Factory::ZD_Create_Long_Custom_Data(std::int32_t value) const {
    return make<ZT_Std_Long_Custom_Data>(value);
}
ZT_Std_Boolean_Custom_Data* Factory::ZD_Create_Boolean_Custom_Data(bool value) const {
    return make<ZT_Std_Boolean_Custom_Data>(value);
}
// The wide text is taken into a ZT_String before construction; the same holds for the item keys
// below.
ZT_Std_String_Custom_Data* Factory::ZD_Create_String_Custom_Data(const WCHAR* value) const {
    return make<ZT_Std_String_Custom_Data>(ZT_String(value));
}
ZT_Custom_Caps_Item* Factory::ZD_Create_Custom_Caps_Item(const WCHAR* key) const {
    return make<ZT_Custom_Caps_Item>(ZT_String(key));
}
ZT_Custom_Config_Item* Factory::ZD_Create_Custom_Config_Item(const WCHAR* key) const {
    return make<ZT_Custom_Config_Item>(ZT_String(key));
}

// Each section maker returns a new object built by its default constructor; the caller owns it,
// and it is null when memory runs out.
ZT_Media_Capabilities* Factory::ZD_Create_Media_Capabilities() const {
    return make<ZT_Media_Capabilities>();
}
ZT_Plotter_IO_Capabilities* Factory::ZD_Create_Plotter_IO_Capabilities() const {
    return make<ZT_Plotter_IO_Capabilities>();
}
ZT_Pen_Capabilities* Factory::ZD_Create_Pen_Capabilities() const {
    return make<ZT_Pen_Capabilities>();
}
ZT_Raster_Capabilities* Factory::ZD_Create_Raster_Capabilities() const {
    return make<ZT_Raster_Capabilities>();
}
ZT_Linetype_Capabilities* Factory::ZD_Create_Linetype_Capabilities() const {
    return make<ZT_Linetype_Capabilities>();
}
ZT_ResColorMem_Capabilities* Factory::ZD_Create_ResColorMem_Capabilities() const {
    return make<ZT_ResColorMem_Capabilities>();
}
ZT_InitTerm_Capabilities* Factory::ZD_Create_InitTerm_Capabilities() const {
    return make<ZT_InitTerm_Capabilities>();
}
ZT_Custom_Capabilities* Factory::ZD_Create_Custom_Capabilities() const {
    return make<ZT_Custom_Capabilities>();
}

// The configuration sections mirror the capability sections above, one maker per part.
ZT_Media_Configuration* Factory::ZD_Create_Media_Configuration() const {
    return make<ZT_Media_Configuration>();
}
ZT_Media_Option_Settings* Factory::ZD_Create_Media_Option_Settings() const {
    return make<ZT_Media_Option_Settings>();
}
ZT_Plotter_IO_Configuration* Factory::ZD_Create_Plotter_IO_Configuration() const {
    return make<ZT_Plotter_IO_Configuration>();
}
ZT_Pen_Configuration* Factory::ZD_Create_Pen_Configuration() const {
    return make<ZT_Pen_Configuration>();
}
ZT_ResColorMem_Configuration* Factory::ZD_Create_ResColorMem_Configuration() const {
    return make<ZT_ResColorMem_Configuration>();
}
ZT_InitTerm_Configuration* Factory::ZD_Create_InitTerm_Configuration() const {
    return make<ZT_InitTerm_Configuration>();
}
ZT_Custom_Configurations* Factory::ZD_Create_Custom_Configurations() const {
    return make<ZT_Custom_Configurations>();
}

ZT_Plotter_IO*
Factory::ZD_Create_Plotter_IO(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const {
    // The error handler is moved into the I/O object, which keeps it and reports open failures to
    // it.
    return make<ZT_Plotter_IO>(std::move(error_handler));
}
ZT_Meta_Capabilities* Factory::ZD_Create_Meta_Capabilities() const {
    return make<ZT_Meta_Capabilities>();
}
ZT_Family* Factory::ZD_Create_Family() const {
    return make<ZT_Family>();
}
ZT_Model* Factory::ZD_Create_Model() const {
    return make<ZT_Model>();
}
ZT_Plotter_Validator* Factory::ZD_Create_Plotter_Validator() const {
    return make<ZT_Plotter_Validator>();
}

// The three names are ignored: the result is always a standard capabilities object, whatever is
// asked for.
ZT_Plotter_Capabilities* Factory::ZD_Create_Plotter_Capabilities(const WCHAR*, const WCHAR*,
                                                                 const WCHAR*) const {
    return make<ZT_Std_Plotter_Capabilities>();
}
ZT_Plotter_Configuration* Factory::ZD_Create_Plotter_Configuration(const WCHAR*, const WCHAR*,
                                                                   const WCHAR*) const {
    // As with capabilities, the names are ignored and a standard configuration is made.
    return make<ZT_Std_Plotter_Configuration>();
}
ZT_Plotter_Definition*
Factory::ZD_Create_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const {
    // The new definition is built with the given error handler.
    return make<ZT_Std_Plotter_Definition>(std::move(error_handler));
}

ZT_Shoebox* Factory::ZD_Create_Shoebox() const {
    // The new shoebox holds no host part until one is placed with set_drafton_shoebox.
    return make<ZT_Shoebox>();
}
ZT_Drafton_Shoebox* Factory::ZD_Create_Drafton_Shoebox(const WCHAR* output_name) const {
    // Only the output name is given; the port name and the abort object are left unset for the
    // host to fill in.
    return make<ZT_Drafton_Shoebox>(ZT_String(output_name));
}
