// The renderer's standard drawing: what a device action hands back to the
// renderer. Every pixel reaches the page through the device's own actions
// (its dot action, or its block action for the page's colour system), so
// the device's pixel conventions hold. Failures are thrown as ZT_Error.
#pragma once

#include "odrin/device_actions.h"
#include "odrin/draw_types.h"
#include "odrin/renderer_options.h"
#include "odrin/shared_image.h"

#include <cstdint>

class ZT_Renderer_Data;

// Fill rules of ZD_Fill_2DI_Polygon.
constexpr std::int32_t ZD_Fill_Rule_Even_Odd = 0;
constexpr std::int32_t ZD_Fill_Rule_Non_Zero = 1;

// A rendition with this fill code draws the outline of its shapes, with a
// pen of the rendition's line weight in pixels (at least 1), instead of
// filling them.
constexpr std::int32_t ZD_Fill_Code_Outline = 64;

// Fills the polygon of `count` points (closed back to the first): every
// device pixel inside it by `fill_rule` or on its boundary, once, clipped
// by the rendition's clip region and the device window. With `outline` only
// the boundary is drawn, `pen_width` pixels wide (square ends). `wide` says
// the polygon is wider than tall; this filler sweeps rows either way.
void ZD_Fill_2DI_Polygon(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                         std::int32_t count, const ZT_DCI_Point* points, std::int32_t fill_rule,
                         std::int32_t pen_width, bool wide, bool outline);

// Draws the whole triangle strip as one shape (shared edges once), with the
// rendition's clip region and fill code.
void ZD_Standard_Draw_DCI_Polytriangle(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       std::int32_t count, const ZT_DCI_Point* points);

// Brings a bitonal block of another format into the device's bitonal
// format and draws it with the device's bitonal block action; without one,
// pixel by pixel. Rows as the block actions take them: row 0 is the top
// row, `step` bytes between rows.
void ZD_Standard_Draw_DCI_Bitonal_Image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                        const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                        std::int32_t step, const std::uint8_t* bits,
                                        const ZT_Bitonal_Format& format);

// Draws an image of kind 0, 1 or 3 with its top-left pixel at `top_left`,
// in the device's colour system, through the device's block action for
// that system; without one, pixel by pixel. Images of an image source are
// the device's to draw.
void ZD_Standard_Draw_DCI_Image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                const ZT_DCI_Point& top_left, const ZT_Shared_Image& image);
