// The class factory: makes every framework object of a plotter definition.
//
// Each creator returns a new, unheld object allocated with the framework
// allocator, which the caller owns (delete it, or hand it to a holder), or
// null when memory cannot be had; creators throw nothing of their own.
// Creators that take an error handler give the new object its own counted
// reference. A driver derives from ZT_Std_Plotter_Class_Factory and
// overrides the creators of its own classes; like every driver class on a
// framework class it may name `public virtual ZT_Object` as a second base
// (see counted.h).
#pragma once

#include "odrin/caps_loader.h"
#include "odrin/counted.h"
#include "odrin/custom_capabilities.h"
#include "odrin/custom_configuration.h"
#include "odrin/custom_data.h"
#include "odrin/error_handler.h"
#include "odrin/family_model.h"
#include "odrin/io_capabilities.h"
#include "odrin/media_capabilities.h"
#include "odrin/media_configuration.h"
#include "odrin/meta_capabilities.h"
#include "odrin/plain_sections.h"
#include "odrin/plotter_io.h"
#include "odrin/plotter_validator.h"
#include "odrin/res_color_mem_capabilities.h"
#include "odrin/res_color_mem_configuration.h"
#include "odrin/shoebox.h"
#include "odrin/smart_pointer.h"
#include "win32/types.h"

#include <cstdint>

class ZT_Plotter_Capabilities;
class ZT_Plotter_Configuration;
class ZT_Plotter_Definition;

class ZT_Plotter_Class_Factory : public ZT_Counted {
  public:
    virtual ZT_Caps_Loader*
    ZD_Create_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const = 0;

    // Custom data and items.
    virtual ZT_Std_Long_Custom_Data* ZD_Create_Long_Custom_Data(std::int32_t value) const = 0;
    virtual ZT_Std_Boolean_Custom_Data* ZD_Create_Boolean_Custom_Data(bool value) const = 0;
    virtual ZT_Std_String_Custom_Data* ZD_Create_String_Custom_Data(const WCHAR* value) const = 0;
    virtual ZT_Custom_Caps_Item* ZD_Create_Custom_Caps_Item(const WCHAR* key) const = 0;
    virtual ZT_Custom_Config_Item* ZD_Create_Custom_Config_Item(const WCHAR* key) const = 0;

    // Parts of the capabilities.
    virtual ZT_Media_Capabilities* ZD_Create_Media_Capabilities() const = 0;
    virtual ZT_Plotter_IO_Capabilities* ZD_Create_Plotter_IO_Capabilities() const = 0;
    virtual ZT_Pen_Capabilities* ZD_Create_Pen_Capabilities() const = 0;
    virtual ZT_Raster_Capabilities* ZD_Create_Raster_Capabilities() const = 0;
    virtual ZT_Linetype_Capabilities* ZD_Create_Linetype_Capabilities() const = 0;
    virtual ZT_ResColorMem_Capabilities* ZD_Create_ResColorMem_Capabilities() const = 0;
    virtual ZT_InitTerm_Capabilities* ZD_Create_InitTerm_Capabilities() const = 0;
    virtual ZT_Custom_Capabilities* ZD_Create_Custom_Capabilities() const = 0;

    // Parts of the configuration.
    virtual ZT_Media_Configuration* ZD_Create_Media_Configuration() const = 0;
    virtual ZT_Media_Option_Settings* ZD_Create_Media_Option_Settings() const = 0;
    virtual ZT_Plotter_IO_Configuration* ZD_Create_Plotter_IO_Configuration() const = 0;
    virtual ZT_Pen_Configuration* ZD_Create_Pen_Configuration() const = 0;
    virtual ZT_ResColorMem_Configuration* ZD_Create_ResColorMem_Configuration() const = 0;
    virtual ZT_InitTerm_Configuration* ZD_Create_InitTerm_Configuration() const = 0;
    virtual ZT_Custom_Configurations* ZD_Create_Custom_Configurations() const = 0;

    // Output, meta data and validation.
    virtual ZT_Plotter_IO*
    ZD_Create_Plotter_IO(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const = 0;
    virtual ZT_Meta_Capabilities* ZD_Create_Meta_Capabilities() const = 0;
    virtual ZT_Family* ZD_Create_Family() const = 0;
    virtual ZT_Model* ZD_Create_Model() const = 0;
    virtual ZT_Plotter_Validator* ZD_Create_Plotter_Validator() const = 0;

    // The three strings name the plotter, its family and its model for
    // factories that make them per plotter; the standard factory ignores
    // them (null allowed).
    virtual ZT_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(const WCHAR* plotter,
                                                                    const WCHAR* family,
                                                                    const WCHAR* model) const = 0;
    virtual ZT_Plotter_Configuration* ZD_Create_Plotter_Configuration(const WCHAR* plotter,
                                                                      const WCHAR* family,
                                                                      const WCHAR* model) const = 0;
    virtual ZT_Plotter_Definition*
    ZD_Create_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const = 0;

    virtual ZT_Shoebox* ZD_Create_Shoebox() const = 0;
    // A host part whose output name is `output_name` (null: empty).
    virtual ZT_Drafton_Shoebox* ZD_Create_Drafton_Shoebox(const WCHAR* output_name) const = 0;
};

class ZT_Std_Plotter_Class_Factory : public ZT_Plotter_Class_Factory {
  public:
    ZT_Std_Plotter_Class_Factory() = default;
    ~ZT_Std_Plotter_Class_Factory() override;

    // The standard factory knows no description source: null.
    ZT_Caps_Loader*
    ZD_Create_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const override;

    ZT_Std_Long_Custom_Data* ZD_Create_Long_Custom_Data(std::int32_t value) const override;
    ZT_Std_Boolean_Custom_Data* ZD_Create_Boolean_Custom_Data(bool value) const override;
    ZT_Std_String_Custom_Data* ZD_Create_String_Custom_Data(const WCHAR* value) const override;
    ZT_Custom_Caps_Item* ZD_Create_Custom_Caps_Item(const WCHAR* key) const override;
    ZT_Custom_Config_Item* ZD_Create_Custom_Config_Item(const WCHAR* key) const override;

    ZT_Media_Capabilities* ZD_Create_Media_Capabilities() const override;
    ZT_Plotter_IO_Capabilities* ZD_Create_Plotter_IO_Capabilities() const override;
    ZT_Pen_Capabilities* ZD_Create_Pen_Capabilities() const override;
    ZT_Raster_Capabilities* ZD_Create_Raster_Capabilities() const override;
    ZT_Linetype_Capabilities* ZD_Create_Linetype_Capabilities() const override;
    ZT_ResColorMem_Capabilities* ZD_Create_ResColorMem_Capabilities() const override;
    ZT_InitTerm_Capabilities* ZD_Create_InitTerm_Capabilities() const override;
    ZT_Custom_Capabilities* ZD_Create_Custom_Capabilities() const override;

    ZT_Media_Configuration* ZD_Create_Media_Configuration() const override;
    ZT_Media_Option_Settings* ZD_Create_Media_Option_Settings() const override;
    ZT_Plotter_IO_Configuration* ZD_Create_Plotter_IO_Configuration() const override;
    ZT_Pen_Configuration* ZD_Create_Pen_Configuration() const override;
    ZT_ResColorMem_Configuration* ZD_Create_ResColorMem_Configuration() const override;
    ZT_InitTerm_Configuration* ZD_Create_InitTerm_Configuration() const override;
    ZT_Custom_Configurations* ZD_Create_Custom_Configurations() const override;

    ZT_Plotter_IO*
    ZD_Create_Plotter_IO(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const override;
    ZT_Meta_Capabilities* ZD_Create_Meta_Capabilities() const override;
    ZT_Family* ZD_Create_Family() const override;
    ZT_Model* ZD_Create_Model() const override;
    ZT_Plotter_Validator* ZD_Create_Plotter_Validator() const override;

    // An empty ZT_Std_Plotter_Capabilities (every part missing).
    ZT_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(const WCHAR* plotter,
                                                            const WCHAR* family,
                                                            const WCHAR* model) const override;
    // An empty ZT_Std_Plotter_Configuration (every part missing).
    ZT_Plotter_Configuration* ZD_Create_Plotter_Configuration(const WCHAR* plotter,
                                                              const WCHAR* family,
                                                              const WCHAR* model) const override;
    // A ZT_Std_Plotter_Definition with the handler.
    ZT_Plotter_Definition*
    ZD_Create_Plotter_Definition(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) const override;

    ZT_Shoebox* ZD_Create_Shoebox() const override;
    ZT_Drafton_Shoebox* ZD_Create_Drafton_Shoebox(const WCHAR* output_name) const override;
};
