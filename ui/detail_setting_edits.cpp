// The four number edits of the Paper Config dialog: whatever is typed is cut
// back to a sign and digits and clamped to the edit's range, and the member
// and the slider follow the text.
#include "detail_setting_dialog.h"

#include <algorithm>

namespace {

// Far beyond every range, so that a long run of digits clamps the same.
constexpr int saturated_magnitude = 1000000;

bool IsDigit(WCHAR c) {
    return c >= u'0' && c <= u'9';
}

bool IsSign(WCHAR c) {
    return c == u'+' || c == u'-';
}

// An optional sign, then digits only.
int NumberOf(const CString& text) {
    const bool sign = IsSign(text[0]);
    int magnitude = 0;
    for (int k = sign ? 1 : 0; k < text.GetLength(); ++k)
        magnitude = std::min(magnitude * 10 + (text[k] - u'0'), saturated_magnitude);
    return text[0] == u'-' ? -magnitude : magnitude;
}

} // namespace

const CDlgDetailSetting::Number_Edit CDlgDetailSetting::ink_density_edit = {
    .edit_id = IDC_INK_DENSITY_EDIT,
    .text = &CDlgDetailSetting::m_strInkDensity,
    .value = &CDlgDetailSetting::m_nInkDensity,
    .minimum = -50,
    .maximum = 50,
    .is_signed = true,
    .slider = &CDlgDetailSetting::m_sliderInkDensity,
    .tick_frequency = 50,
};
const CDlgDetailSetting::Number_Edit CDlgDetailSetting::delay_time_edit = {
    .edit_id = IDC_PATH_DELAY_TIME_EDIT,
    .text = &CDlgDetailSetting::m_strDelayTime,
    .value = &CDlgDetailSetting::m_nDelayTime,
    .minimum = 0,
    .maximum = 50,
    .is_signed = false,
    .slider = &CDlgDetailSetting::m_sliderDelayTime,
    .tick_frequency = 1,
};
const CDlgDetailSetting::Number_Edit CDlgDetailSetting::feed_offset_edit = {
    .edit_id = IDC_FEED_OFFSET_EDIT,
    .text = &CDlgDetailSetting::m_strFeedOffset,
    .value = &CDlgDetailSetting::m_nFeedOffset,
    .minimum = -70,
    .maximum = 70,
    .is_signed = true,
    .slider = &CDlgDetailSetting::m_sliderFeedOffset,
    .tick_frequency = 70,
};
const CDlgDetailSetting::Number_Edit CDlgDetailSetting::paper_thick_edit = {
    .edit_id = IDC_PAPER_THICK,
    .text = &CDlgDetailSetting::m_strPaperThick,
    .value = &CDlgDetailSetting::m_nPaperThick,
    .minimum = 1,
    .maximum = 15,
    .is_signed = false,
    .slider = nullptr,
    .tick_frequency = 0,
};

void CDlgDetailSetting::OnEnUpdateInkDensity() {
    ValidateNumberEdit(ink_density_edit);
}

void CDlgDetailSetting::OnEnUpdatePathDelayTime() {
    ValidateNumberEdit(delay_time_edit);
}

void CDlgDetailSetting::OnEnUpdateFeedOffset() {
    ValidateNumberEdit(feed_offset_edit);
}

void CDlgDetailSetting::OnEnUpdatePaperThick() {
    ValidateNumberEdit(paper_thick_edit);
}

// A text set here raises the notification again, and that run validates it.
void CDlgDetailSetting::ValidateNumberEdit(const Number_Edit& edit) {
    UpdateData(TRUE);
    const CString text = this->*edit.text;
    if (text.IsEmpty())
        return;
    // A lone sign: the user is still typing.
    if (edit.is_signed && text.GetLength() == 1 && IsSign(text[0]))
        return;
    if (!IsDigit(text[0]) && !(edit.is_signed && IsSign(text[0]))) {
        (this->*edit.text).Empty();
        UpdateData(FALSE);
        return;
    }
    for (int k = 1; k < text.GetLength(); ++k) {
        if (!IsDigit(text[k])) {
            SetDlgItemText(edit.edit_id, text.Left(k));
            return;
        }
    }
    const int typed = NumberOf(text);
    const int value = std::clamp(typed, edit.minimum, edit.maximum);
    if (value != typed)
        ShowNumber(edit.edit_id, this->*edit.text, value);
    this->*edit.value = value;
    if (edit.slider == nullptr)
        return;
    (this->*edit.slider).SetPos(value);
    if (auto* control = dynamic_cast<CEdit*>(GetDlgItem(edit.edit_id))) {
        const int end = control->GetWindowTextLength();
        control->SetSel(end, end);
    }
}
