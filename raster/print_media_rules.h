// Which paper kind, media parameter row and gamma list the records of a page
// use.
#pragma once

#include "media_records.h"

#include <cstdint>

class RASTER_Driver;

// m_pk_kind with the Photo Black cartridge, m_mk_kind with Matte Black.
std::int32_t paper_kind_in_use(const RASTER_Driver& device) noexcept;

// The paper kind's flag in the cartridge's monochrome list, in colour
// printing too: true when monochrome printing takes the monochrome gamma.
bool uses_mono_gamma_list(const RASTER_Driver& device) noexcept;

// Row m_media_row of the media table of the cartridge and colour mode; null
// when the table has no such row.
const Media_Parameter_Row* media_row_in_use(const RASTER_Driver& device) noexcept;
