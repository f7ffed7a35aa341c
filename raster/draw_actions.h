// The raster device's drawing actions, installed in the framework's device
// action table. Each reaches the device as the framework's renderer.
#pragma once

#include "odrin/device_actions.h"

ZT_DCI_Dot_Action raster_plotter_draw_dci_dot;
ZT_DCI_Dot_Action raster_plotter_draw_over400dpi_dci_dot;
ZT_DCI_Polytriangle_Action raster_plotter_draw_dci_polytriangle;
ZT_DCI_Image_Action raster_plotter_draw_dci_image;
ZT_DCI_Image_Float_Action raster_plotter_draw_dci_image_float;
ZT_Index8_Image_Action raster_plotter_draw_index8_image;
ZT_RGB32_Image_Action raster_plotter_draw_rgb32_image;
ZT_Bitonal_Image_Action raster_plotter_draw_bitonal_image;
ZT_Clear_Drawing_Buffer_Action raster_plotter_clear_drawing_buffer;

struct ZT_Image_Source;

// An image of an image source with its bottom-left pixel at `bottom_left`;
// reached from the two image actions.
void raster_plotter_draw_dci_ism_image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                       const ZT_DCI_Point& bottom_left, ZT_Image_Source& source);
