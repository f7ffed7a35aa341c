// Page output: the page image read back row by row and sent to the print
// module in bands.
#include "raster_driver.h"

void RASTER_Driver::end_picture() {}
