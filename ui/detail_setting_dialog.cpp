/*
 * Runs the Paper Config dialog on a working copy of the seven DetailSettings values. OnInitDialog
 * copies them into the m_n members and ShowMembers puts them into the sliders, edits and lists.
 * OnOK copies them back only after UpdateData(TRUE) succeeds, so Cancel leaves DetailSettings
 * untouched. A slider notification writes its member and its edit's text, and that text's update
 * notification validates the text and moves the slider back. Reset to Defaults refills only the
 * members.
 */
#include "detail_setting_dialog.h"

#include "named_list.h"
#include "paper_defaults.h"
#include "ui_state.h"
#include "value_lists.h"

// Custom-draw and released-capture notifications both lead to TakeSliderPosition, so an edit
// follows its slider during a drag and not only on release.
BEGIN_MESSAGE_MAP(CDlgDetailSetting, CDialog)
ON_BN_CLICKED(IDC_RESET_TO_DEFAULTS, &CDlgDetailSetting::OnBnClickedResetToDefaults)
ON_CBN_SELCHANGE(IDC_ROLL_TENSION, &CDlgDetailSetting::OnCbnSelchangeRollTension)
ON_NOTIFY(NM_OUTOFMEMORY, IDC_INK_DENSITY, &CDlgDetailSetting::OnNMOutofmemoryInkDensity)
ON_NOTIFY(NM_OUTOFMEMORY, IDC_PATH_DELAY_TIME, &CDlgDetailSetting::OnNMOutofmemoryPathDelayTime)
ON_NOTIFY(NM_OUTOFMEMORY, IDC_FEED_OFFSET, &CDlgDetailSetting::OnNMOutofmemoryFeedOffset)
ON_NOTIFY(NM_OUTOFMEMORY, IDC_VACUUM, &CDlgDetailSetting::OnNMOutofmemoryVacuum)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_INK_DENSITY, &CDlgDetailSetting::OnNMReleasedcaptureInkDensity)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_PATH_DELAY_TIME,
          &CDlgDetailSetting::OnNMReleasedcapturePathDelayTime)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_FEED_OFFSET, &CDlgDetailSetting::OnNMReleasedcaptureFeedOffset)
ON_NOTIFY(NM_RELEASEDCAPTURE, IDC_VACUUM, &CDlgDetailSetting::OnNMReleasedcaptureVacuum)
ON_EN_UPDATE(IDC_INK_DENSITY_EDIT, &CDlgDetailSetting::OnEnUpdateInkDensity)
ON_EN_UPDATE(IDC_PATH_DELAY_TIME_EDIT, &CDlgDetailSetting::OnEnUpdatePathDelayTime)
ON_EN_UPDATE(IDC_FEED_OFFSET_EDIT, &CDlgDetailSetting::OnEnUpdateFeedOffset)
ON_EN_UPDATE(IDC_PAPER_THICK, &CDlgDetailSetting::OnEnUpdatePaperThick)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_INK_DENSITY, &CDlgDetailSetting::OnNMCustomdrawInkDensity)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_PATH_DELAY_TIME, &CDlgDetailSetting::OnNMCustomdrawPathDelayTime)
ON_NOTIFY(NM_CUSTOMDRAW, IDC_FEED_OFFSET, &CDlgDetailSetting::OnNMCustomdrawFeedOffset)
ON_CBN_SELCHANGE(IDC_PLATEN_GAP, &CDlgDetailSetting::OnCbnSelchangePlatenGap)
END_MESSAGE_MAP()

namespace {

// Vacuum has no Number_Edit entry, so its range is kept here: positions 0 to 4, with a tick on
// each.
constexpr int vacuum_minimum = 0;
constexpr int vacuum_maximum = 4;
constexpr int vacuum_tick_frequency = 1;
// Page Up and Page Down move every slider by one step.
constexpr int slider_page_size = 1;

// The range is set before the position because a trackbar clamps SetPos to its current range:
// under the default 0 to 100 range, an ink density of -50 would land on 0.
void SetUpSlider(CSliderCtrl& slider, int minimum, int maximum, int tick_frequency, int position) {
    slider.SetRange(minimum, maximum);
    slider.SetTicFreq(tick_frequency);
    slider.SetPageSize(slider_page_size);
    slider.SetPos(position);
}

} // namespace

CDlgDetailSetting::CDlgDetailSetting(CWnd* pParent) : CDialog(IDD_DETAIL_SETTING, pParent) {}

CDlgDetailSetting::~CDlgDetailSetting() = default;

INT_PTR CDlgDetailSetting::DoModal() {
    return CDialog::DoModal();
}

// The lists go by their exact text: "Wide" must not reselect "Wider".
void CDlgDetailSetting::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_FEED_OFFSET_EDIT, m_strFeedOffset);
    // Each limit fits the widest text of its range: "-70" and "-50" need three characters, "50"
    // and "15" need two. On loading, DDV_MaxChars also limits the edit control to that many
    // characters.
    DDV_MaxChars(pDX, m_strFeedOffset, 3);
    DDX_Text(pDX, IDC_PATH_DELAY_TIME_EDIT, m_strDelayTime);
    DDV_MaxChars(pDX, m_strDelayTime, 2);
    DDX_Text(pDX, IDC_PAPER_THICK, m_strPaperThick);
    DDV_MaxChars(pDX, m_strPaperThick, 2);
    DDX_CBStringExact(pDX, IDC_ROLL_TENSION, m_strRollTension);
    DDX_CBStringExact(pDX, IDC_PLATEN_GAP, m_strPlatenGap);
    DDX_Control(pDX, IDC_INK_DENSITY, m_sliderInkDensity);
    DDX_Control(pDX, IDC_PATH_DELAY_TIME, m_sliderDelayTime);
    DDX_Control(pDX, IDC_FEED_OFFSET, m_sliderFeedOffset);
    DDX_Control(pDX, IDC_VACUUM, m_sliderVacuum);
    DDX_Text(pDX, IDC_INK_DENSITY_EDIT, m_strInkDensity);
    DDV_MaxChars(pDX, m_strInkDensity, 3);
}

BOOL CDlgDetailSetting::OnInitDialog() {
    // This must run first: its data exchange attaches the slider members that ShowMembers then
    // configures.
    CDialog::OnInitDialog();
    m_nRollTension = DetailSettings.roll_tension;
    m_nFeedOffset = DetailSettings.feed_offset;
    m_nInkDensity = DetailSettings.ink_density;
    m_nDelayTime = DetailSettings.delay_time;
    m_nPaperThick = DetailSettings.paper_thick;
    m_nVacuum = DetailSettings.vacuum;
    m_nPlatenGap = DetailSettings.platen_gap;
    ShowMembers();
    return TRUE;
}

// Every text shown raises its edit's update notification, so the values
// shown are validated too.
void CDlgDetailSetting::ShowMembers() {
    // Each slider is set up before its text is shown, so the validation that the text raises finds
    // the slider's range already in place.
    for (const Number_Edit* edit : {&ink_density_edit, &delay_time_edit, &feed_offset_edit}) {
        SetUpSlider(this->*edit->slider, edit->minimum, edit->maximum, edit->tick_frequency,
                    this->*edit->value);
        ShowNumber(edit->edit_id, this->*edit->text, this->*edit->value);
    }
    SetUpSlider(m_sliderVacuum, vacuum_minimum, vacuum_maximum, vacuum_tick_frequency, m_nVacuum);
    // A row is selected only when the member is a valid row index; otherwise the list shows no
    // selection.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ROLL_TENSION)))
        FillNamedList(*list, roll_tension_list, m_nRollTension);
    // Paper thickness has no slider, so it is shown outside the loop.
    ShowNumber(paper_thick_edit.edit_id, m_strPaperThick, m_nPaperThick);
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PLATEN_GAP)))
        FillNamedList(*list, platen_gap_list, m_nPlatenGap);
}

void CDlgDetailSetting::ShowNumber(int edit_id, CString& text, int value) {
    // Writing the member string as well keeps it equal to the control's text, so a later
    // UpdateData(FALSE) does not restore older text.
    text.Format(u"%d", value);
    SetDlgItemText(edit_id, text);
}

void CDlgDetailSetting::OnBnClickedResetToDefaults() {
    // An unknown defaults row leaves the dialog as it is. The members reach DetailSettings only
    // through OK.
    const Paper_Settings* row = DefaultsRow(DetailSettings.defaults_row);
    if (row == nullptr)
        return;
    m_nFeedOffset = row->feedoffset;
    m_nDelayTime = row->delaytime;
    m_nPaperThick = row->paperthick;
    m_nRollTension = row->rolltension;
    m_nVacuum = row->vacuum;
    m_nInkDensity = row->inkdensity;
    m_nPlatenGap = row->gap;
    ShowMembers();
}

void CDlgDetailSetting::TakeSliderPosition(const Number_Edit& edit, LRESULT* pResult) {
    // The text shown here raises the edit's update notification, and the validation that follows
    // sets the same position back on the slider.
    this->*edit.value = (this->*edit.slider).GetPos();
    ShowNumber(edit.edit_id, this->*edit.text, this->*edit.value);
    *pResult = 0;
}

void CDlgDetailSetting::OnNMCustomdrawInkDensity(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(ink_density_edit, pResult);
}

void CDlgDetailSetting::OnNMCustomdrawPathDelayTime(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(delay_time_edit, pResult);
}

void CDlgDetailSetting::OnNMCustomdrawFeedOffset(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(feed_offset_edit, pResult);
}

void CDlgDetailSetting::OnNMReleasedcaptureInkDensity(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(ink_density_edit, pResult);
}

void CDlgDetailSetting::OnNMReleasedcapturePathDelayTime(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(delay_time_edit, pResult);
}

void CDlgDetailSetting::OnNMReleasedcaptureFeedOffset(NMHDR*, LRESULT* pResult) {
    TakeSliderPosition(feed_offset_edit, pResult);
}

void CDlgDetailSetting::OnNMReleasedcaptureVacuum(NMHDR*, LRESULT* pResult) {
    // Vacuum has no edit, so only its member is updated.
    m_nVacuum = m_sliderVacuum.GetPos();
    *pResult = 0;
}

void CDlgDetailSetting::OnNMOutofmemoryInkDensity(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CDlgDetailSetting::OnNMOutofmemoryPathDelayTime(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CDlgDetailSetting::OnNMOutofmemoryFeedOffset(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CDlgDetailSetting::OnNMOutofmemoryVacuum(NMHDR*, LRESULT* pResult) {
    *pResult = 0;
}

void CDlgDetailSetting::OnCbnSelchangeRollTension() {
    // The selected row becomes the member, the same index FillNamedList selected from it.
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_ROLL_TENSION)))
        m_nRollTension = list->GetCurSel();
}

void CDlgDetailSetting::OnCbnSelchangePlatenGap() {
    if (auto* list = dynamic_cast<CComboBox*>(GetDlgItem(IDC_PLATEN_GAP)))
        m_nPlatenGap = list->GetCurSel();
}

void CDlgDetailSetting::OnOK() {
    // A failed exchange, such as an edit text that is too long, keeps the dialog open and leaves
    // DetailSettings unchanged.
    if (!UpdateData(TRUE))
        return;
    DetailSettings.roll_tension = m_nRollTension;
    DetailSettings.feed_offset = m_nFeedOffset;
    DetailSettings.ink_density = m_nInkDensity;
    DetailSettings.delay_time = m_nDelayTime;
    DetailSettings.paper_thick = m_nPaperThick;
    DetailSettings.vacuum = m_nVacuum;
    DetailSettings.platen_gap = m_nPlatenGap;
    EndDialog(IDOK);
}

// Closes without writing DetailSettings, so every change made in the dialog is dropped.
void CDlgDetailSetting::OnCancel() {
    EndDialog(IDCANCEL);
}
