/*
 * Holds only the out-of-line defaulted destructor of the caps loader.
 */
#include "odrin/caps_loader.h"

#include "odrin/plotter_definition.h"

ZT_Caps_Loader::~ZT_Caps_Loader() = default;
