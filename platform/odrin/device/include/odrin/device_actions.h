// The device action table: one entry per drawing primitive a device draws
// itself. An enabled entry's function is called in place of the renderer's
// standard drawing, with the entry's owner as the device.
#pragma once

#include "odrin/draw_types.h"
#include "odrin/renderer_options.h"

#include <cstdint>

// Declared only, because every action takes the renderer by pointer.
class ZT_Renderer_Data;

using ZT_DCI_Dot_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                               const ZT_DCI_Point& point, const std::uint32_t* color_override);
using ZT_DCI_Polytriangle_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                        std::int32_t count, const ZT_DCI_Point* points);
using ZT_DCI_Image_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                 const ZT_DCI_Point& top_left, const ZT_Shared_Image& image);
using ZT_DCI_Image_Float_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       const ZT_Point& top_left, const ZT_Shared_Image& image);
using ZT_RGB32_Image_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                   const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                   std::int32_t stride, const std::uint32_t* colors);
using ZT_Index8_Image_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                    const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                    std::int32_t step, const std::uint8_t* indices);
using ZT_Bitonal_Image_Action = void(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                     const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                     std::int32_t step, const std::uint8_t* bits,
                                     const ZT_Bitonal_Format& format);
using ZT_Clear_Drawing_Buffer_Action = void(ZT_Renderer_Data* device);

// An entry starts disabled with a null function, so a fresh table routes every primitive to the
// renderer's standard drawing until a device enables an entry.
template <class Function> struct ZT_Device_Action_Entry {
    ZT_Renderer_Data* owner = nullptr;
    Function* function = nullptr;
    // set_device_action always stores 0 here.
    std::uint64_t argument = 0;
    bool enabled = false;
};

// One member per action type; each member's function type fixes the parameters its function must
// take, so storing a function with another signature fails to compile.
struct ZT_Device_Action_Table {
    ZT_Device_Action_Entry<ZT_DCI_Polytriangle_Action> dci_polytriangle;
    ZT_Device_Action_Entry<ZT_DCI_Dot_Action> dci_dot;
    // Takes its top-left corner as a float ZT_Point, whereas dci_image below takes integer device
    // coordinates.
    ZT_Device_Action_Entry<ZT_DCI_Image_Float_Action> dci_image_float;
    ZT_Device_Action_Entry<ZT_DCI_Image_Action> dci_image;
    ZT_Device_Action_Entry<ZT_RGB32_Image_Action> rgb32_image;
    ZT_Device_Action_Entry<ZT_Index8_Image_Action> index8_image;
    ZT_Device_Action_Entry<ZT_Bitonal_Image_Action> bitonal_image;
    // Its function receives only the device, with no rendition.
    ZT_Device_Action_Entry<ZT_Clear_Drawing_Buffer_Action> clear_drawing_buffer;
};
