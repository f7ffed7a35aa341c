// Fills a plotter definition from its driver's description file (.DRC):
// the media, resolution-colour-memory and custom capabilities, and the
// custom items, media and mode of its configuration where they are unset.
//
// The file is found from the definition's meta capabilities: the driver
// path and the language folder (GetLanguage). Its nodes:
//     \media\sources                       list of source names
//     \media\descriptions\<name>\millimetres   Boolean units flag
//     \media\sizes\<name>\description      text, a description's name
//     \media\sizes\<name>\printable        x-min, x-max, y-min, y-max
//     \res_color_mem\<key>\color_system    0 8-bit indexed, 1 32-bit RGB, 2 bitonal
//     \res_color_mem\<key>\color_value     4 or 256 colour, others grey or mono
//     \res_color_mem\<key>\horizontal_dpi, vertical_dpi   lists of equal length
//     \custom\<key>\kind                   "Long", "Boolean" or "String"
//     \custom\<key>\default                value of that kind
#pragma once

#include "odrin/caps_loader.h"
#include "odrin/error_handler.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"

class MD_DRC_Caps_Loader : public ZT_Caps_Loader {
  public:
    MD_DRC_Caps_Loader() noexcept;
    explicit MD_DRC_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept;
    ~MD_DRC_Caps_Loader() override;

    // With Replace_All the file's parts replace the capabilities' parts;
    // with Keep_Existing only parts that are missing or empty are filled.
    // Then the configuration gets every offered Long and Boolean custom
    // item it lacks (with its default), and, when unset, the first media
    // source and size and the first resolution of the first mode. String
    // capabilities stay capabilities only.
    //
    // Returns false, having reported a ZT_Error to the error handler and
    // changed nothing, when the definition has no driver path or no
    // capabilities, or the file is missing, damaged or incomplete. When
    // memory runs short while the parts are installed it also returns false
    // with a report; parts installed before then stay. Throws nothing.
    bool Load(ZT_Smart_Pointer<ZT_Plotter_Definition> definition, Load_Policy policy) override;
};
