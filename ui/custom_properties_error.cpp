/*
 * Shows the dialog's error boxes; the file variant joins what failed, the file and the reason on
 * three lines, adds a closing full stop and shows the result through the plain variant.
 */
#include "custom_properties_error.h"

#include "win32/msgbox.h"

#include <string>

void ShowCustomPropertiesError(HWND owner, LPCWSTR text) {
    ::MessageBoxW(owner, text, u"Custom Properties Error", MB_ICONERROR | MB_OK);
}

void ShowCustomPropertiesFileError(HWND owner, std::u16string_view what, std::u16string_view file,
                                   std::u16string_view reason) {
    std::u16string text(what);
    text += u"\n";
    text += file;
    text += u"\n";
    text += reason;
    text += u".";
    ShowCustomPropertiesError(owner, text.c_str());
}
