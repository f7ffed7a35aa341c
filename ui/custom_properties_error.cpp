#include "custom_properties_error.h"

#include "win32/msgbox.h"

void ShowCustomPropertiesError(HWND owner, LPCWSTR text) {
    ::MessageBoxW(owner, text, u"Custom Properties Error", MB_ICONERROR | MB_OK);
}
