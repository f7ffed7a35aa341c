/*
 * Prints a dialog's controls on stdout, one line per control, from the automation layer's
 * snapshot. state_line adds parts by what each control has: a check state for check boxes and
 * radio buttons, a selection and entries for lists and combo boxes, and a position when the
 * control has a range. The indent grows two spaces for each group box whose rectangle wholly holds
 * the control. quoted_text and the caption helpers are also used elsewhere for printing and for
 * file names.
 */
#include "dialog_report.h"

#include "win32/automation.h"
#include "win32/controls.h"
#include "win32/geometry.h"
#include "win32/utf8.h"

#include <cstdio>
#include <vector>

namespace plothost {

namespace {

namespace automation = win32::automation;

// BST_UNCHECKED, and any value not listed, print as "unchecked".
const char* check_text(UINT checked) {
    switch (checked) {
    case BST_CHECKED:
        return "checked";
    case BST_INDETERMINATE:
        return "indeterminate";
    default:
        return "unchecked";
    }
}

bool has_check_state(const automation::ControlState& control) {
    if (control.class_name != u"Button")
        return false;
    // Push buttons, group boxes and other button styles have no check state.
    switch (control.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_RADIOBUTTON:
    case BS_3STATE:
    case BS_AUTO3STATE:
    case BS_AUTORADIOBUTTON:
        return true;
    default:
        return false;
    }
}

bool is_group_box(const automation::ControlState& control) {
    return control.class_name == u"Button" && (control.style & BS_TYPEMASK) == BS_GROUPBOX;
}

bool lies_within(const RECT& inner, const RECT& outer) {
    RECT common{};
    // Inner lies within outer when their intersection is inner itself. Equal rectangles count as
    // within; disjoint ones fail the intersection.
    return IntersectRect(&common, &inner, &outer) && EqualRect(&common, &inner);
}

// How many group boxes frame the control.
std::size_t group_depth(const automation::ControlState& control,
                        const std::vector<automation::ControlState>& controls) {
    std::size_t depth = 0;
    for (const automation::ControlState& group : controls)
        if (group.hwnd != control.hwnd && is_group_box(group) &&
            lies_within(control.rect, group.rect))
            ++depth;
    return depth;
}

std::string state_line(const automation::ControlState& control) {
    std::string line = std::to_string(control.id) + " " + win32::utf16_to_utf8(control.class_name) +
                       " " + quoted_text(control.text);
    if (has_check_state(control))
        line += std::string(" ") + check_text(control.checked);
    // A ComboBox always reports its selection, even with no entries: "selection -1 of 0 entries".
    if (!control.items.empty() || control.class_name == u"ComboBox") {
        line += " selection " + std::to_string(control.selection);
        // The selected entry's text is printed only for an index inside the list; -1 (no
        // selection) prints only the number.
        if (control.selection >= 0 &&
            static_cast<std::size_t>(control.selection) < control.items.size())
            line += " " + quoted_text(control.items[static_cast<std::size_t>(control.selection)]);
        line += " of " + std::to_string(control.items.size()) + " entries";
        for (std::size_t entry = 0; entry < control.items.size(); ++entry)
            line += (entry == 0 ? ": " : ", ") + quoted_text(control.items[entry]);
    }
    // An equal minimum and maximum is taken as no range, so controls without one print no
    // position.
    if (control.range_min != control.range_max)
        line += " position " + std::to_string(control.position) + " in " +
                std::to_string(control.range_min) + ".." + std::to_string(control.range_max);
    line += control.enabled ? " enabled" : " disabled";
    if (!control.visible)
        line += " hidden";
    return line;
}

} // namespace

std::string quoted_text(std::u16string_view text) {
    std::string out = "\"";
    // Escapes on the UTF-8 bytes. Bytes of multi-byte characters never equal these ASCII
    // characters, so they pass through unchanged.
    for (const char c : win32::utf16_to_utf8(text)) {
        if (c == '\n')
            out += "\\n";
        else if (c == '"' || c == '\\')
            out += std::string("\\") + c;
        else
            out += c;
    }
    return out + "\"";
}

std::u16string window_caption(HWND window) {
    // One more than the length, for the terminator. The result stops at the first null, so it is
    // still terminated if the text shrinks between the two calls.
    std::vector<WCHAR> caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1);
    GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()));
    return caption.data();
}

std::string window_caption_text(HWND window) {
    return win32::utf16_to_utf8(window_caption(window));
}

void print_controls(HWND dialog) {
    std::printf("controls of \"%s\":\n", window_caption_text(dialog).c_str());
    const std::vector<automation::ControlState> controls = automation::controls(dialog);
    for (const automation::ControlState& control : controls) {
        // Two spaces at depth 0, four inside one group box, and so on.
        const std::string indent(2 * (1 + group_depth(control, controls)), ' ');
        std::printf("%s%s\n", indent.c_str(), state_line(control).c_str());
    }
}

} // namespace plothost
