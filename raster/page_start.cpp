// Page start: the page image, the colour tables and the media selection of
// a page.
#include "raster_driver.h"

void RASTER_Driver::begin_picture(ZT_Document_Info*) {}
