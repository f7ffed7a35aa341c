// The Paper Config dialog (template 133): the seven mechanical settings of
// the current paper. It starts from DetailSettings and writes them back only
// when closed with OK.
#pragma once

#include "driver/resource.h"

#include "afxwin.h"

class CDlgDetailSetting : public CDialog {
  public:
    explicit CDlgDetailSetting(CWnd* pParent = nullptr);
    ~CDlgDetailSetting() override;

  protected:
    DECLARE_MESSAGE_MAP()

    void DoDataExchange(CDataExchange* pDX) override;

  public:
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CString m_strFeedOffset;
    int m_nFeedOffset = 0; // -70 to 70, in 0.01 %
    CString m_strDelayTime;
    int m_nDelayTime = 0; // 0 to 50, in 0.1 s
    CString m_strPaperThick;
    int m_nPaperThick = 0; // 1 to 15, in 0.1 mm
    CString m_strRollTension;
    int m_nRollTension = 0; // row of roll_tension_list
    CString m_strPlatenGap;
    int m_nPlatenGap = 0; // row of platen_gap_list
    int m_nVacuum = 0;    // 0 to 4
    CSliderCtrl m_sliderInkDensity;
    CSliderCtrl m_sliderDelayTime;
    CSliderCtrl m_sliderFeedOffset;
    CSliderCtrl m_sliderVacuum;
    CString m_strInkDensity;
    int m_nInkDensity = 0; // -50 to 50, in %

  protected:
    afx_msg void OnBnClickedResetToDefaults();
    afx_msg void OnCbnSelchangeRollTension();
    afx_msg void OnNMOutofmemoryInkDensity(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMOutofmemoryPathDelayTime(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMOutofmemoryFeedOffset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMOutofmemoryVacuum(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMReleasedcaptureInkDensity(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMReleasedcapturePathDelayTime(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMReleasedcaptureFeedOffset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMReleasedcaptureVacuum(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEnUpdateInkDensity();
    afx_msg void OnEnUpdatePathDelayTime();
    afx_msg void OnEnUpdateFeedOffset();
    afx_msg void OnEnUpdatePaperThick();
    afx_msg void OnNMCustomdrawInkDensity(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMCustomdrawPathDelayTime(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnNMCustomdrawFeedOffset(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnCbnSelchangePlatenGap();

  private:
    // One of the four number edits: its members, its range and the slider
    // that follows it (none for the paper thickness).
    struct Number_Edit {
        int edit_id;
        CString CDlgDetailSetting::*text;
        int CDlgDetailSetting::*value;
        int minimum;
        int maximum;
        bool is_signed;
        CSliderCtrl CDlgDetailSetting::*slider;
        int tick_frequency; // of the slider
    };
    static const Number_Edit ink_density_edit;
    static const Number_Edit delay_time_edit;
    static const Number_Edit feed_offset_edit;
    static const Number_Edit paper_thick_edit;

    // Keeps the edit's text a number in its range, with its member and slider.
    void ValidateNumberEdit(const Number_Edit& edit);
    // The sliders, edits and lists from the members, as the opening sets them.
    void ShowMembers();
    // The value as "%d" in the edit and its member string.
    void ShowNumber(int edit_id, CString& text, int value);
    // A slider's position into its member and edit.
    void TakeSliderPosition(const Number_Edit& edit, LRESULT* pResult);
};
