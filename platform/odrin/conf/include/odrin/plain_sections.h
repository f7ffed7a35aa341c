// Parts of the capabilities and configuration that hold nothing of their own
// in this framework: physical pens, raster, linetypes, initialisation and
// termination, and the I/O configuration. They exist so that a definition
// is complete and each part can be created, copied and replaced alike.
#pragma once

#include "odrin/section.h"

class ZT_Pen_Capabilities : public ZT_Section<ZT_Pen_Capabilities> {};
class ZT_Raster_Capabilities : public ZT_Section<ZT_Raster_Capabilities> {};
class ZT_Linetype_Capabilities : public ZT_Section<ZT_Linetype_Capabilities> {};
class ZT_InitTerm_Capabilities : public ZT_Section<ZT_InitTerm_Capabilities> {};

class ZT_Plotter_IO_Configuration : public ZT_Section<ZT_Plotter_IO_Configuration> {};
class ZT_Pen_Configuration : public ZT_Section<ZT_Pen_Configuration> {};
class ZT_InitTerm_Configuration : public ZT_Section<ZT_InitTerm_Configuration> {};
