// The picker's modal dialog: the swatch grid with the start index chosen, OK
// and Cancel.
#pragma once

#include "win32/types.h"

namespace colorpicker {

// The chosen palette index after OK; the start index after Cancel, closing
// the window or a dialog that cannot be made.
int run_picker(HINSTANCE instance, int start);

} // namespace colorpicker
