// CStatic: static texts and pictures; their text is the window text.
#pragma once

#include "mfc/wnd.h"

class CStatic : public CWnd {};
