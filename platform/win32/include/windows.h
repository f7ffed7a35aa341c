// The Windows API subset this system calls, as one include.
#pragma once

#include "win32/codepage.h"
#include "win32/file.h"
#include "win32/module.h"
#include "win32/msgbox.h"
#include "win32/path.h"
#include "win32/resource.h"
#include "win32/security.h"
#include "win32/system.h"
#include "win32/types.h"
#include "win32/version.h"
#include "win32/wstring.h"
// The window system (library win32ui) for the modules that link it.
#if __has_include("win32/window.h")
#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/filedialog.h"
#include "win32/gdi.h"
#include "win32/geometry.h"
#include "win32/window.h"
#endif
