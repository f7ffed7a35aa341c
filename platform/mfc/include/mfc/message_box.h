// AfxMessageBox: a message box owned by the module's application.
#pragma once

#include "win32/types.h"

int AfxMessageBox(LPCWSTR text, UINT type = 0, UINT help_id = 0);
