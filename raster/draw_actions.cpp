#include "draw_actions.h"

void raster_plotter_draw_dci_dot(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_DCI_Point&,
                                 const std::uint32_t*) {}

void raster_plotter_draw_over400dpi_dci_dot(ZT_Renderer_Data*, const ZT_Rendition&,
                                            const ZT_DCI_Point&, const std::uint32_t*) {}

void raster_plotter_draw_dci_polytriangle(ZT_Renderer_Data*, const ZT_Rendition&, std::int32_t,
                                          const ZT_DCI_Point*) {}

void raster_plotter_draw_dci_image(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_DCI_Point&,
                                   const ZT_Shared_Image&) {}

void raster_plotter_draw_dci_image_float(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_Point&,
                                         const ZT_Shared_Image&) {}

void raster_plotter_draw_index8_image(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_DCI_Point&,
                                      const ZT_DCI_Point&, std::int32_t, const std::uint8_t*) {}

void raster_plotter_draw_rgb32_image(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_DCI_Point&,
                                     const ZT_DCI_Point&, std::int32_t, const std::uint32_t*) {}

void raster_plotter_draw_bitonal_image(ZT_Renderer_Data*, const ZT_Rendition&, const ZT_DCI_Point&,
                                       const ZT_DCI_Point&, std::int32_t, const std::uint8_t*,
                                       const ZT_Bitonal_Format&) {}

void raster_plotter_clear_drawing_buffer(ZT_Renderer_Data*) {}
