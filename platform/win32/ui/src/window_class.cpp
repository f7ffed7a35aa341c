/*
 * Keeps a process-wide list of window classes, seeded with the built-in control classes, and
 * implements class registration, lookup, unregistration and the class queries on top of it. Lookup
 * goes by atom when the argument is an integer resource, else by name without regard to case.
 * Atoms count up from 0xC000 and are never handed out twice. Windows hold a shared_ptr to their
 * class, so erasing an entry from the list does not free a class that a window still uses.
 */
#include "window_class.h"

#include <algorithm>
#include <vector>

#include "win32/controls.h"
#include "win32/wstring.h"

namespace win32::ui {
namespace {

struct ClassRegistry {
    std::vector<std::shared_ptr<WindowClass>> classes;
    // The seven built-ins take 0xC000 to 0xC006, so the first registered class gets 0xC007; erased
    // classes do not give their atoms back.
    ATOM next_atom = 0xC000;

    ClassRegistry() {
        add(WC_BUTTONW, button_proc);
        add(WC_STATICW, static_proc);
        add(WC_EDITW, edit_proc);
        add(WC_COMBOBOXW, combobox_proc);
        add(TRACKBAR_CLASSW, trackbar_proc);
        add(PROGRESS_CLASSW, progress_proc);
        add(WC_DIALOGW, DefDlgProcW);
        // Only the entries added so far are marked, so UnregisterClassW refuses these seven while
        // classes registered later stay removable.
        for (auto& entry : classes)
            entry->built_in = true;
    }

    // No duplicate check here; RegisterClassW checks before calling.
    ATOM add(LPCWSTR name, WNDPROC proc) {
        auto entry = std::make_shared<WindowClass>();
        entry->name = name;
        entry->proc = proc;
        entry->atom = next_atom++;
        classes.push_back(entry);
        return entry->atom;
    }

    std::vector<std::shared_ptr<WindowClass>>::iterator find(LPCWSTR name_or_atom) {
        for (auto it = classes.begin(); it != classes.end(); ++it) {
            // An IS_INTRESOURCE value is an atom in the pointer's low 16 bits, e.g. 0xC003 finds
            // WC_COMBOBOXW; anything else is compared as a name with lstrcmpiW.
            if (IS_INTRESOURCE(name_or_atom)
                    ? (*it)->atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name_or_atom))
                    : lstrcmpiW((*it)->name.c_str(), name_or_atom) == 0)
                return it;
        }
        return classes.end();
    }
};

ClassRegistry& registry() {
    // Allocated once and never deleted, so the registry stays usable even during static
    // destruction.
    static ClassRegistry* instance = new ClassRegistry;
    return *instance;
}

} // namespace

std::shared_ptr<const WindowClass> find_class(LPCWSTR name_or_atom) {
    // A null name or atom finds nothing, before the registry is even built.
    if (!name_or_atom)
        return nullptr;
    auto& reg = registry();
    auto it = reg.find(name_or_atom);
    return it == reg.classes.end() ? nullptr : *it;
}

} // namespace win32::ui

using namespace win32::ui;

extern "C" ATOM RegisterClassW(const WNDCLASSW* wndClass) {
    // A class must be registered under a string name; an atom given as the name is refused.
    if (!wndClass || !wndClass->lpszClassName || IS_INTRESOURCE(wndClass->lpszClassName) ||
        !wndClass->lpfnWndProc) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto& reg = registry();
    // Names differing only in case count as the same class.
    if (reg.find(wndClass->lpszClassName) != reg.classes.end()) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    ATOM atom = reg.add(wndClass->lpszClassName, wndClass->lpfnWndProc);
    // add pushes to the back, so back() is the entry just made.
    auto& added = *reg.classes.back();
    added.instance = wndClass->hInstance;
    added.background = wndClass->hbrBackground;
    added.style = wndClass->style;
    return atom;
}

extern "C" BOOL UnregisterClassW(LPCWSTR className, HINSTANCE) {
    auto& reg = registry();
    auto it = reg.find(className);
    // The built-in classes stay; live windows keep their class object.
    if (it == reg.classes.end() || (*it)->built_in) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    // Only the registry's reference is dropped.
    reg.classes.erase(it);
    return TRUE;
}

extern "C" BOOL GetClassInfoW(HINSTANCE, LPCWSTR className, WNDCLASSW* wndClass) {
    auto found = find_class(className);
    if (!found || !wndClass) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return FALSE;
    }
    *wndClass = WNDCLASSW{};
    wndClass->style = found->style;
    wndClass->lpfnWndProc = found->proc;
    wndClass->hInstance = found->instance;
    wndClass->hbrBackground = found->background;
    wndClass->lpszClassName = found->name.c_str();
    return TRUE;
}

extern "C" int GetClassNameW(HWND hwnd, LPWSTR buffer, int maxCount) {
    Window* window = checked_window(hwnd);
    if (!window || !buffer || maxCount <= 0)
        return 0;
    const std::u16string& name = window->window_class->name;
    // Copies at most maxCount - 1 characters and always terminates, e.g. maxCount 5 with the name
    // "Button" copies "Butt" and returns 4.
    int count = std::min<int>(maxCount - 1, static_cast<int>(name.size()));
    name.copy(buffer, count);
    buffer[count] = 0;
    return count;
}
