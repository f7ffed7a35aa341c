// The MFC-equivalent class library, as one include.
#pragma once

#include <windows.h>

#include "mfc/cstring.h"
#include "mfc/message_box.h"
#include "mfc/module_state.h"
#include "mfc/winapp.h"
