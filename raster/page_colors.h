// The colour tables of a page: the band colours and the image palette of an
// 8-bit page, and the palette indices of the colour substitution.
#pragma once

#include "raster_buffer.h"

class RASTER_Driver;
class ZT_Palette;

// band_rgb_table from the device palette: grey values when `grey`, else the
// palette's colours, except entries showing the compare colour of an enabled
// substitution row, which keep what the table holds.
void prepare_band_colors(const RASTER_Driver& device, bool grey);

// The page image's palette: the device palette's colours, opaque.
Raster_Buffer::Palette image_palette_of(const ZT_Palette& palette);

// m_compare_index cleared, then, for an 8-bit page with colour substitution
// on, the indices the 8-bit image action reads. A swap colour the band table
// lacks is written over the compare colour's entry.
void find_substitution_indices(RASTER_Driver& device);
