// Dialog templates as the resource compiler writes them: the standard
// DLGTEMPLATE and the extended DLGTEMPLATEEX form.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "win32/types.h"

namespace win32::ui {

// A name that is either an ordinal or a text (menu, class, title).
struct TemplateName {
    std::optional<WORD> ordinal;
    std::u16string text;
    bool empty() const { return !ordinal && text.empty(); }
};

struct DialogItemTemplate {
    DWORD help_id = 0;
    DWORD ex_style = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    int id = 0;
    TemplateName class_name;
    TemplateName title;
    std::vector<BYTE> creation_data;
};

struct DialogTemplate {
    bool extended = false;
    DWORD help_id = 0;
    DWORD ex_style = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    TemplateName class_name;
    std::u16string title;
    bool has_font = false;
    WORD point_size = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::u16string typeface;
    std::vector<DialogItemTemplate> items;
};

// Null when the data is truncated or malformed; never reads past size.
std::optional<DialogTemplate> parse_dialog_template(const void* data, std::size_t size);

} // namespace win32::ui
