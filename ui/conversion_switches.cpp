// The colour conversion switches and the rule that enables the substitution
// rows' controls; the Help button and F1.
#include "custom_settings_dialog.h"
#include "driver_help.h"

#include "driver/resource.h"
#include "ocreg/help.h"

namespace {

struct Substitution_Row {
    int switch_id;
    int compare_id;
    int swap_id;
};

constexpr Substitution_Row substitution_rows[CDlgCustomSettings::substitution_row_count] = {
    {IDC_CONVERT_COLOR1, IDC_COMPARE1, IDC_SWAP1},
    {IDC_CONVERT_COLOR2, IDC_COMPARE2, IDC_SWAP2},
    {IDC_CONVERT_COLOR3, IDC_COMPARE3, IDC_SWAP3},
};

constexpr std::span<const int> color_lists = CDlgCustomSettings::color_list_ids;
constexpr int row_switches[] = {IDC_CONVERT_COLOR1, IDC_CONVERT_COLOR2, IDC_CONVERT_COLOR3};
constexpr int draw_to_black[] = {IDC_DRAW2BLACK};

constexpr const WCHAR* help_topic = u"html/menu02";

} // namespace

void CDlgCustomSettings::EnableControls(std::span<const int> ids, BOOL enable) {
    for (const int id : ids) {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

// Rows 1 to 3 in turn: the switch is enabled, its two lists follow it.
void CDlgCustomSettings::EnableSubstitutionRows() {
    for (int row = 0; row < substitution_row_count; ++row) {
        const Substitution_Row& controls = substitution_rows[row];
        const int ids[] = {controls.compare_id, controls.swap_id};
        EnableControls(std::span(&controls.switch_id, 1), TRUE);
        EnableControls(ids, m_nConvertColor[row] != 0);
    }
}

// Conversion off: everything but the main switch is disabled. On and all to
// black: only "Convert all to black" is enabled. Otherwise each row by its
// switch.
void CDlgCustomSettings::ApplyConversionEnabling() {
    if (m_nChangeColor == 0) {
        EnableControls(color_lists, FALSE);
        EnableControls(draw_to_black, FALSE);
        EnableControls(row_switches, FALSE);
        return;
    }
    EnableControls(draw_to_black, TRUE);
    if (m_nDraw2Black != 0) {
        EnableControls(row_switches, FALSE);
        EnableControls(color_lists, FALSE);
    } else {
        EnableSubstitutionRows();
    }
}

void CDlgCustomSettings::ToggleSubstitutionRow(int row) {
    const Substitution_Row& controls = substitution_rows[row];
    m_nConvertColor[row] = 1 - m_nConvertColor[row];
    CheckDlgButton(controls.switch_id, static_cast<UINT>(m_nConvertColor[row]));
    const int ids[] = {controls.compare_id, controls.swap_id};
    EnableControls(ids, m_nConvertColor[row] == 1);
}

void CDlgCustomSettings::OnBnClickedChangeColor() {
    m_nChangeColor = m_nChangeColor == 1 ? 0 : 1;
    CheckDlgButton(IDC_CHANGE_COLOR, static_cast<UINT>(m_nChangeColor));
    ApplyConversionEnabling();
}

void CDlgCustomSettings::OnBnClickedDraw2Black() {
    if (m_nDraw2Black == 1) {
        m_nDraw2Black = 0;
        CheckDlgButton(IDC_DRAW2BLACK, BST_UNCHECKED);
        EnableSubstitutionRows();
    } else {
        m_nDraw2Black = 1;
        CheckDlgButton(IDC_DRAW2BLACK, BST_CHECKED);
        EnableControls(color_lists, FALSE);
        EnableControls(row_switches, FALSE);
    }
}

void CDlgCustomSettings::OnBnClickedConvertColor1() {
    ToggleSubstitutionRow(0);
}

void CDlgCustomSettings::OnBnClickedConvertColor2() {
    ToggleSubstitutionRow(1);
}

void CDlgCustomSettings::OnBnClickedConvertColor3() {
    ToggleSubstitutionRow(2);
}

void CDlgCustomSettings::OnBnClickedHelp() {
    _DoHtmlHelp(driver_help_file, help_topic, 0);
}

// F1 neither opens help nor passes the request on.
BOOL CDlgCustomSettings::OnHelpInfo(HELPINFO*) {
    return TRUE;
}
