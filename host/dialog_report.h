// What the user sees of a dialog, told on the terminal.
#pragma once

#include "win32/window.h"

#include <string>

namespace plothost {

// The text in double quotes, in UTF-8; line breaks, quotes and backslashes
// escaped as in JSON.
std::string quoted_text(std::u16string_view text);

std::u16string window_caption(HWND window);
// The caption in UTF-8.
std::string window_caption_text(HWND window);

// Every control of the dialog in tab order, one line each: id, class, text,
// check state, list selection, slider position and whether it is enabled;
// the controls a group box frames are indented under it.
void print_controls(HWND dialog);

} // namespace plothost
