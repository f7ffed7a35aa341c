// Dialogs created from the built resource templates: every control's id,
// class, style, text and rectangle.
#include <gtest/gtest.h>

#include <string>

#include "win32/resource.h"

#include "ui_test_support.h"

namespace {

using win32::automation::ControlState;

// Each kind selects, in expect_kind, the class name and the style bits a control must have.
enum class Kind {
    group,
    check,
    radio,
    push,
    default_push,
    text,
    sunken_text,
    colour_list,
    list,
    slider,
    edit,
    picture
};

struct Expected {
    int id;
    Kind kind;
    const char16_t* text;
    RECT dialog_units; // x, y, width, height
    // It is checked together with WS_CHILD through has(), which only requires bits to be set; a
    // bit that must be absent needs a separate check.
    DWORD more = 0;    // further style bits that must be set
};

// True when every bit of bits is set in style; with bits of 0 it is always true.
bool has(DWORD style, DWORD bits) {
    return (style & bits) == bits;
}

// The class and the style bits that make a control of the kind.
void expect_kind(const ControlState& c, Kind kind, const std::string& name) {
    auto expect_class = [&](const char16_t* cls) { EXPECT_EQ(c.class_name, cls) << name; };
    // Type fields are compared with ==, so a group box cannot pass as a push button. Extra flags
    // are checked with has(), and absent flags with EXPECT_FALSE.
    switch (kind) {
    case Kind::group:
        expect_class(u"Button");
        EXPECT_EQ(c.style & BS_TYPEMASK, DWORD(BS_GROUPBOX)) << name;
        break;
    case Kind::check:
        expect_class(u"Button");
        EXPECT_EQ(c.style & BS_TYPEMASK, DWORD(BS_AUTOCHECKBOX)) << name;
        EXPECT_TRUE(has(c.style, WS_TABSTOP)) << name;
        break;
    case Kind::radio:
        expect_class(u"Button");
        EXPECT_EQ(c.style & BS_TYPEMASK, DWORD(BS_AUTORADIOBUTTON)) << name;
        EXPECT_TRUE(has(c.style, WS_TABSTOP)) << name;
        break;
    case Kind::push:
    case Kind::default_push:
        expect_class(u"Button");
        EXPECT_EQ(c.style & BS_TYPEMASK,
                  DWORD(kind == Kind::push ? BS_PUSHBUTTON : BS_DEFPUSHBUTTON))
            << name;
        EXPECT_TRUE(has(c.style, WS_TABSTOP)) << name;
        break;
    case Kind::text:
    case Kind::sunken_text:
        expect_class(u"Static");
        EXPECT_EQ(c.style & SS_TYPEMASK, DWORD(SS_LEFT)) << name;
        EXPECT_EQ((c.style & SS_SUNKEN) != 0, kind == Kind::sunken_text) << name;
        break;
    case Kind::colour_list:
        expect_class(u"ComboBox");
        EXPECT_TRUE(has(c.style, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS |
                                     WS_VSCROLL | WS_TABSTOP))
            << name;
        break;
    case Kind::list:
        expect_class(u"ComboBox");
        // The low two bits hold the combo box type, and CBS_DROPDOWNLIST sets both of them.
        EXPECT_EQ(c.style & 3, DWORD(CBS_DROPDOWNLIST)) << name;
        EXPECT_TRUE(has(c.style, WS_VSCROLL)) << name;
        EXPECT_FALSE(c.style & CBS_OWNERDRAWFIXED) << name;
        break;
    case Kind::slider:
        expect_class(TRACKBAR_CLASSW);
        EXPECT_FALSE(c.style & TBS_VERT) << name;
        break;
    case Kind::edit:
        expect_class(u"Edit");
        EXPECT_TRUE(has(c.style, WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP)) << name;
        break;
    case Kind::picture:
        expect_class(u"Static");
        EXPECT_EQ(c.style & SS_TYPEMASK, DWORD(SS_BITMAP)) << name;
        break;
    }
}

// Controls are compared by position, in the order the dialog reports them, so the count must match
// first. For a picture, the first three characters of text are its image id; for example, u"139"
// is checked as 139.
void expect_controls(HWND dialog, const std::vector<Expected>& expected) {
    std::vector<ControlState> controls = win32::automation::controls(dialog);
    ASSERT_EQ(controls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const Expected& e = expected[i];
        const ControlState& c = controls[i];
        std::string name = "control " + std::to_string(i) + " (id " + std::to_string(e.id) + ")";
        EXPECT_EQ(c.id, e.id) << name;
        expect_kind(c, e.kind, name);
        EXPECT_TRUE(has(c.style, e.more | WS_CHILD)) << name;
        if (e.kind == Kind::picture) {
            ASSERT_TRUE(c.image_id) << name;
            EXPECT_EQ(*c.image_id, std::stoi(std::string(e.text, e.text + 3))) << name;
        } else {
            EXPECT_EQ(c.text, e.text) << name;
        }
        ASSERT_TRUE(c.dialog_unit_rect) << name;
        const RECT& r = *c.dialog_unit_rect;
        EXPECT_TRUE(r.left == e.dialog_units.left && r.top == e.dialog_units.top &&
                    r.right == e.dialog_units.right && r.bottom == e.dialog_units.bottom)
            << name << ": " << r.left << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

HWND create(HMODULE module, int id) {
    // A modeless dialog with no owner and no dialog procedure, so the test can inspect it and must
    // destroy it itself.
    return CreateDialogParamW(module, MAKEINTRESOURCEW(id), nullptr, nullptr, 0);
}

std::u16string caption(HWND hwnd) {
    return ui_test::text_of(hwnd);
}

} // namespace

TEST(DialogTemplates, CustomPropertiesDialogHasEveryControl) {
    HWND dialog = create(ui_test::driver_templates(), 101);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(caption(dialog), u"VELKO Custom Properties");
    EXPECT_TRUE(
        has(GetWindowLongW(dialog, GWL_STYLE), WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME));
    // Unnamed controls read back as -1 in this template, whereas the spool templates below give
    // 0xFFFF.
    const std::vector<Expected> expected = {
        {-1, Kind::group, u"Print Color Conversion", {6, 5, 309, 103}},
        {1001, Kind::check, u"Apply Color Conversion", {65, 15, 85, 10}},
        {1005, Kind::check, u"Convert all to black", {175, 15, 85, 10}},
        {-1, Kind::group, u"Substitution", {15, 25, 250, 77}},
        {-1, Kind::text, u"Original Screen Color", {60, 35, 70, 10}},
        {-1, Kind::text, u"Print Converted Color", {168, 36, 70, 10}},
        {1021, Kind::check, u"Apply", {20, 48, 33, 10}},
        {1004, Kind::colour_list, u"", {54, 45, 80, 70}},
        {-1, Kind::text, u"->", {146, 48, 12, 8}},
        {1008, Kind::colour_list, u"", {164, 46, 80, 70}},
        {1022, Kind::check, u"Apply", {20, 64, 33, 10}},
        {1006, Kind::colour_list, u"", {54, 62, 80, 70}},
        {-1, Kind::text, u"->", {146, 64, 12, 8}},
        {1009, Kind::colour_list, u"", {164, 62, 80, 70}},
        {1023, Kind::check, u"Apply", {20, 80, 33, 10}},
        {1007, Kind::colour_list, u"", {54, 78, 80, 70}},
        {-1, Kind::text, u"->", {146, 82, 12, 8}},
        {1010, Kind::colour_list, u"", {164, 78, 80, 70}},
        {-1, Kind::group, u"Print settings", {6, 114, 309, 71}},
        {1036, Kind::group, u"Cartridge Option", {11, 124, 300, 35}, WS_GROUP},
        {1037, Kind::radio, u"Photo Black", {16, 140, 86, 10}, WS_GROUP},
        {1038, Kind::radio, u"Matte Black", {154, 139, 90, 10}},
        {1026, Kind::text, u"Paper Type", {11, 168, 42, 8}},
        {1002, Kind::list, u"", {59, 166, 167, 83}, WS_GROUP | WS_TABSTOP},
        {1028, Kind::check, u"Bidirectional Printing", {233, 166, 78, 10}},
        {1035, Kind::group, u"Mode Settings", {6, 189, 196, 50}, WS_GROUP},
        {1031, Kind::sunken_text, u"Quality Selection; High", {23, 202, 84, 10}},
        {1011, Kind::list, u"", {23, 218, 104, 51}, WS_GROUP | WS_TABSTOP},
        {1032, Kind::push, u"Paper Config...", {139, 202, 54, 14}},
        {1027, Kind::text, u"Gamma", {212, 195, 29, 8}},
        {1012, Kind::list, u"", {244, 193, 65, 50}, WS_GROUP | WS_TABSTOP},
        {1033, Kind::push, u"Import...", {10, 251, 41, 14}},
        {1034, Kind::push, u"Export...", {65, 251, 41, 14}},
        {IDOK, Kind::default_push, u"OK", {128, 251, 50, 14}},
        {IDCANCEL, Kind::push, u"Cancel", {193, 251, 50, 14}},
        {1003, Kind::push, u"Help", {258, 251, 50, 14}},
    };
    expect_controls(dialog, expected);

    // Pixels from dialog units with the dialog font's base units (6 x 13).
    RECT client;
    GetClientRect(dialog, &client);
    // The client area is 485 by 447 pixels.
    EXPECT_EQ(client.right, 485);
    EXPECT_EQ(client.bottom, 447);
    auto apply = win32::automation::control(dialog, 1001);
    // With base units of 6 by 13, x pixels are x*6/4 and y pixels are y*13/8, rounded. Control
    // 1001 at (65,15), sized 85 by 10, gives 97.5 rounded to 98, 24.375 to 24, a width of 127.5 to
    // 128, and a height of 16.25 to 16.
    EXPECT_EQ(apply->rect.left, 98);
    EXPECT_EQ(apply->rect.top, 24);
    EXPECT_EQ(apply->rect.right - apply->rect.left, 128);
    EXPECT_EQ(apply->rect.bottom - apply->rect.top, 16);
    // Here the RECT holds corners, so 150 and 25 are 65+85 and 15+10. Mapping must agree with the
    // control's placement: left 98.
    RECT mapped{65, 15, 150, 25};
    MapDialogRect(dialog, &mapped);
    EXPECT_EQ(mapped.left, 98);
    DestroyWindow(dialog);
}

TEST(DialogTemplates, PaperConfigDialogIsAStandardTemplate) {
    HWND dialog = create(ui_test::driver_templates(), 133);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(caption(dialog), u"Paper Config");
    struct Row {
        int id;
        Kind kind;
        RECT dialog_units;
        DWORD more;
    };
    const Row rows[] = {
        {1034, Kind::slider, {50, 15, 95, 23}, TBS_AUTOTICKS | WS_TABSTOP},
        {1036, Kind::edit, {155, 20, 20, 12}, 0},
        {1038, Kind::slider, {50, 68, 95, 21}, WS_TABSTOP},
        {1037, Kind::edit, {154, 73, 20, 12}, 0},
        {1039, Kind::slider, {50, 121, 95, 23}, TBS_AUTOTICKS},
        {1035, Kind::edit, {155, 126, 20, 12}, 0},
        {1033, Kind::edit, {62, 177, 20, 12}, 0},
        {1040, Kind::slider, {50, 211, 95, 25}, TBS_AUTOTICKS},
        {1032, Kind::list, {70, 267, 82, 71}, 0},
        {1041, Kind::list, {70, 305, 82, 73}, 0},
        {1031, Kind::push, {11, 337, 69, 14}, 0},
        {IDOK, Kind::default_push, {94, 337, 50, 14}, 0},
        {IDCANCEL, Kind::push, {158, 337, 50, 14}, 0},
    };
    // Only the listed ids are checked, looked up by id, so neither the order nor the total count
    // of controls matters here.
    for (const Row& row : rows) {
        std::string name = "id " + std::to_string(row.id);
        auto c = win32::automation::control(dialog, row.id);
        ASSERT_TRUE(c) << name;
        expect_kind(*c, row.kind, name);
        EXPECT_TRUE(has(c->style, row.more)) << name;
        EXPECT_EQ(c->dialog_unit_rect->left, row.dialog_units.left) << name;
        EXPECT_EQ(c->dialog_unit_rect->top, row.dialog_units.top) << name;
        EXPECT_EQ(c->dialog_unit_rect->right, row.dialog_units.right) << name;
        EXPECT_EQ(c->dialog_unit_rect->bottom, row.dialog_units.bottom) << name;
    }
    // has() cannot show that a bit is absent, so the plain slider 1038 is checked for the missing
    // TBS_AUTOTICKS separately.
    EXPECT_FALSE(GetWindowLongW(GetDlgItem(dialog, 1038), GWL_STYLE) & TBS_AUTOTICKS);
    std::u16string suction;
    // rfind at position 0 is a prefix test. If several controls match, the last one found wins.
    for (const auto& c : win32::automation::controls(dialog))
        if (c.text.rfind(u"Standard", 0) == 0)
            suction = c.text;
    EXPECT_EQ(suction, u"Standard   -1     -2     -3      -4");
    DestroyWindow(dialog);
}

TEST(DialogTemplates, SpoolStatusWindowsDifferInTheirPicture) {
    struct Case {
        int template_id;
        int logo_x;
        const char16_t* picture;
    };
    // The three templates share one layout and differ only in the logo's x and the second
    // picture's image id.
    const Case cases[] = {{112, 6, u"139"}, {116, 6, u"140"}, {117, 8, u"141"}};
    for (const Case& c : cases) {
        HWND dialog = create(ui_test::resource_library(), c.template_id);
        ASSERT_NE(dialog, nullptr) << "template " << c.template_id;
        EXPECT_EQ(caption(dialog), u"Print Spool Status") << "template " << c.template_id;
        RECT client;
        GetClientRect(dialog, &client);
        // 287 dialog units at 6/4 pixels each is 430.5, which rounds to 431.
        EXPECT_EQ(client.right, 431) << "287 dialog units wide";
        SCOPED_TRACE("template " + std::to_string(c.template_id));
        // A standard template's ids are 16 bits: its unnamed statics have 0xFFFF.
        expect_controls(dialog, {
                                    {1041, Kind::text, u"Number of Copies", {10, 6, 180, 8}},
                                    {1042, Kind::text, u"Current Page", {10, 36, 180, 8}},
                                    {0xFFFF, Kind::picture, u"138", {c.logo_x, 70, 28, 12}},
                                    {0xFFFF, Kind::picture, c.picture, {240, 24, 21, 20}},
                                });
        DestroyWindow(dialog);
    }
}

TEST(DialogTemplates, TemplatesThatDoNotParseFailCleanly) {
    HMODULE module = ui_test::driver_templates();
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(133), RT_DIALOG);
    ASSERT_NE(found, nullptr);
    const BYTE* data = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    DWORD size = SizeofResource(module, found);
    ASSERT_GT(size, 100u);
    std::vector<BYTE> copy(data, data + size);
    int created = 0;
    // Every 7th cut point from 0 up to size-5 is tried, and none of the prefixes may yield a
    // dialog. Any dialog that is created is still destroyed, so that a failure does not leak a
    // window.
    for (DWORD cut = 0; cut < size - 4; cut += 7) {
        // Only the cut copy is readable, so reading past it would be caught.
        std::vector<BYTE> truncated(copy.begin(), copy.begin() + cut);
        HWND dialog = CreateDialogIndirectParamW(module, truncated.data(), truncated.size(),
                                                 nullptr, nullptr, 0);
        if (dialog) {
            ++created;
            DestroyWindow(dialog);
        }
    }
    EXPECT_EQ(created, 0);
    // A template length of only 10 bytes is rejected with -1 and ERROR_INVALID_DATA.
    EXPECT_EQ(DialogBoxIndirectParamW(module, copy.data(), 10, nullptr, nullptr, 0), -1);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_DATA));
    // Id 4242 is expected not to exist as a dialog resource: the modal call returns -1 and the
    // modeless call returns null.
    EXPECT_EQ(DialogBoxParamW(module, MAKEINTRESOURCEW(4242), nullptr, nullptr, 0), -1);
    EXPECT_EQ(CreateDialogParamW(module, MAKEINTRESOURCEW(4242), nullptr, nullptr, 0), nullptr);
}
