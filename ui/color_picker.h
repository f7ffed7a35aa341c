// The colour picker library "color.dll": found through the standard library
// search on first use, and never freed.
#pragma once

#include "afxwin.h"

using InitColorDLLFunction = int (*)();
// (device-context object, start index, palette entries, 0, 0): the chosen index.
using DoColorDialogFunction = int (*)(CDC*, int, int, int, int);

// Loads the library into a null `module` and runs its "InitColorDLL"; a
// loaded one is kept. A failed load leaves `module` null, to be tried again.
void LoadColorPicker(HMODULE& module);
// "DoColorDialog" of a loaded library; null when there is none.
DoColorDialogFunction FindColorDialog(HMODULE module);
// Runs the picker over a memory context compatible with the window's, with
// the screen palette selected, from `start` over the 256 palette entries;
// the picker's answer, or `start` when no context can be made.
int RunColorDialog(DoColorDialogFunction dialog, CWnd& window, int start);
