// The MFC-equivalent class library, as one include.
#pragma once

#include <windows.h>

#include "mfc/button.h"
#include "mfc/combo_box.h"
#include "mfc/cstring.h"
#include "mfc/data_exchange.h"
#include "mfc/dc.h"
#include "mfc/dialog.h"
#include "mfc/edit.h"
#include "mfc/file_dialog.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"
#include "mfc/message_box.h"
#include "mfc/message_map.h"
#include "mfc/module_state.h"
#include "mfc/slider_ctrl.h"
#include "mfc/static.h"
#include "mfc/winapp.h"
#include "mfc/wnd.h"
