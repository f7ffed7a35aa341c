// Window classes: the built-in control classes and registered ones.
#pragma once

#include <memory>

#include "window_object.h"

namespace win32::ui {

// By name (without regard to case) or by atom; null when unknown.
std::shared_ptr<const WindowClass> find_class(LPCWSTR name_or_atom);

// Window procedures of the built-in classes.
LRESULT CALLBACK button_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK static_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK edit_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK combobox_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK trackbar_proc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK progress_proc(HWND, UINT, WPARAM, LPARAM);

} // namespace win32::ui
