// The capability sections of a description, each read whole into an
// object of its own; a damaged section throws (Description_Reader).
#pragma once

#include "description_reader.h"

#include "odrin/custom_capabilities.h"
#include "odrin/media_capabilities.h"
#include "odrin/res_color_mem_capabilities.h"

namespace odrtools {

void read_media_capabilities(const Description_Reader& reader, ZT_Media_Capabilities& media);
void read_res_color_mem_capabilities(const Description_Reader& reader,
                                     ZT_ResColorMem_Capabilities& modes);
void read_custom_capabilities(const Description_Reader& reader, ZT_Custom_Capabilities& custom);

} // namespace odrtools
