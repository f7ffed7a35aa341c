// The custom-properties dialog "VELKO Custom Properties" (template 101): it
// edits the custom configuration items of one plotter definition and the
// per-paper settings of the Advanced Definitions file.
#pragma once

#include "color_combo_box.h"
#include "driver/resource.h"
#include "paper_settings.h"

#include "afxwin.h"
#include "odrin/custom_configuration.h"
#include "odrin/plotter_definition.h"
#include "odrin/smart_pointer.h"

#include <optional>
#include <span>

class Custom_Item_Reader;

// One colour list of the substitution rows and the colour it holds.
struct ColorSlot {
    CColorComboBox m_combo{-1};
    CString m_strName;     // text of the selected entry, exchanged by text
    int m_nColor = 0;      // 0x00BBGGRR as the lists store it
    int m_nOtherIndex = 0; // entry of "Other Colors" once the list is filled
};

class CDlgCustomSettings : public CDialog {
  public:
    // The dialog keeps its own reference to the definition.
    CDlgCustomSettings(const ZT_Smart_Pointer<ZT_Plotter_Definition>& definition,
                       CWnd* pParent = nullptr);
    ~CDlgCustomSettings() override;

  protected:
    DECLARE_MESSAGE_MAP()

  public:
    // Modeless, from template 101 over the parent; the other arguments are
    // not used.
    BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTW& cs) override;

  protected:
    void DoDataExchange(CDataExchange* pDX) override;

  public:
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    using CDialog::Create;

    // Slots 0-2 compare colours of rows 1-3, slots 3-5 their swap colours.
    static constexpr int color_slot_count = 6;
    static constexpr int substitution_row_count = 3;
    static constexpr int color_list_ids[color_slot_count] = {
        IDC_COMPARE1, IDC_COMPARE2, IDC_COMPARE3, IDC_SWAP1, IDC_SWAP2, IDC_SWAP3};

    HMODULE m_hColorDll = nullptr; // the colour picker, loaded on first use, never freed
    int m_nChangeColor = 0;
    int m_nDraw2Black = 0;
    int m_nConvertColor[substitution_row_count] = {};
    ColorSlot m_ColorSlot[color_slot_count];
    int m_nColorDevice = 1;
    CString m_strColorMode;
    int m_nColorMode = 0;
    CString m_strGamma;
    int m_nGamma = 0;
    int m_nMonoGamma = 0;
    CString m_strPaper;
    int m_nPaperMk = 0;
    int m_nPaperPk = 0;
    int m_nBidirectional = 0;
    int m_nCartridge = 0; // 0 Matte Black, otherwise Photo Black
    int m_nColor8Mode = 0;
    int m_nDeviceId = 0;
    float m_fResolutionX = 0.0f;
    int m_nPickedColor[color_slot_count] = {-1, -1, -1, -1, -1, -1};
    ZT_Smart_Pointer<ZT_Plotter_Definition> m_definition;

    // Items of the configuration, null while absent; those with two keys
    // refer to the current resolution or device kind. Declared last, so the
    // destructor releases them first, from the last one, then the definition.
    using ItemRef = ZT_Smart_Pointer<ZT_Custom_Config_Item>;
    ItemRef m_itemChangeColor;
    ItemRef m_itemDraw2Black;
    ItemRef m_itemConvertColor1;
    ItemRef m_itemConvertColor2;
    ItemRef m_itemConvertColor3;
    ItemRef m_itemCompare1;
    ItemRef m_itemCompare2;
    ItemRef m_itemCompare3;
    ItemRef m_itemSwap1;
    ItemRef m_itemSwap2;
    ItemRef m_itemSwap3;
    ItemRef m_itemDeviceID;
    ItemRef m_itemGammaMode;
    ItemRef m_itemPaperKindModeMk;
    ItemRef m_itemPaperKindModePk;
    ItemRef m_itemBothSideProcess;
    ItemRef m_itemColorCorrectMode;
    ItemRef m_itemFeedOffset;
    ItemRef m_itemInkDensity;
    ItemRef m_itemPathDelayTime;
    ItemRef m_itemPaperThick;
    ItemRef m_itemVacuumIndex;
    ItemRef m_itemCartrigeOpt;
    ItemRef m_itemColor8Mode;
    ItemRef m_itemPlatenGapMode;
    ItemRef m_itemRollTensionMode;
    ItemRef m_itemMonoGammaMode;

  protected:
    afx_msg void OnBnClickedHelp();
    afx_msg BOOL OnHelpInfo(HELPINFO* pHelpInfo);
    afx_msg void OnBnClickedChangeColor();
    afx_msg void OnBnClickedDraw2Black();
    afx_msg void OnBnClickedConvertColor1();
    afx_msg void OnBnClickedConvertColor2();
    afx_msg void OnBnClickedConvertColor3();
    afx_msg void OnCbnCloseupCompare1();
    afx_msg void OnCbnCloseupCompare2();
    afx_msg void OnCbnCloseupCompare3();
    afx_msg void OnCbnCloseupSwap1();
    afx_msg void OnCbnCloseupSwap2();
    afx_msg void OnCbnCloseupSwap3();
    afx_msg void OnCbnSelchangeColorCorrectMode();
    afx_msg void OnCbnSelchangeGamma();
    afx_msg void OnCbnSelchangePaperType();
    afx_msg void OnBnClickedPaperConfig();
    afx_msg void OnBnClickedExport();
    afx_msg void OnBnClickedImport();
    afx_msg void OnBnClickedBidirectional();
    afx_msg void OnBnClickedMatteBlack();
    afx_msg void OnBnClickedPhotoBlack();

  private:
    // The item reference of a colour slot.
    ItemRef& SlotItem(int slot);

    // Conversion switches (the enabling rule ties them to the colour lists).
    void EnableControls(std::span<const int> ids, BOOL enable);
    void EnableSubstitutionRows();
    void ApplyConversionEnabling();
    void ToggleSubstitutionRow(int row);

    // Colour choice of one slot when its list closes up.
    void CloseUpColorSlot(int slot);
    void PickColor(ColorSlot& slot, int& picked);

    // Opening.
    void PrepareWorkingCopy();
    static void PrepareScreenPalette();
    void FillControlsFromItems();
    void ReadDevice();
    void FillColorSlots(const Custom_Item_Reader& items);
    void ReadSwitches(const Custom_Item_Reader& items);
    void ReadCartridge(const Custom_Item_Reader& items);
    void ReadPaperIndices(const Custom_Item_Reader& items);
    void FillColorModeList(const Custom_Item_Reader& items);
    void FillGammaList(const Custom_Item_Reader& items);
    void ReadBidirectional(const Custom_Item_Reader& items);
    void ReadMechanicalValues(const Custom_Item_Reader& items);
    bool UsesItems360() const;

    // The current paper: its index (m_nPaperPk with Photo Black, else
    // m_nPaperMk) and the controls that show it.
    int CurrentPaperIndex() const;
    int& CurrentPaperIndex();
    bool UsesMonoGamma() const;
    // m_nMonoGamma when the monochrome gamma is used, else m_nGamma.
    int& ShownGamma();
    void FillPaperList();
    void ShowGammaList();
    void ShowColorModeList();
    void ShowBidirectional();
    void RefreshPaperControls();

    // The current paper's ten values, in Paper_Settings order, kept in the
    // dialog and in DetailSettings; stored into and loaded from its block.
    Paper_Settings PaperValues() const;
    void SetPaperValues(const Paper_Settings& values);
    void StorePaper(int paper_index, int cartridge);
    void LoadPaper(int paper_index, int cartridge, float resolution);
    // The radio buttons' work: 0 Matte Black, 1 Photo Black.
    void SwitchCartridge(int cartridge);

    // OK's writing of the items.
    void WriteColorItems();
    void WriteSwitchItems();
    void WriteValueItems();
    void WriteOtherResolutionItems(const ZT_Smart_Pointer<ZT_Plotter_Configuration>& configuration);

    // Import's reading and checking of the chosen file, with its messages.
    std::optional<DWORD> ReadImportedFile(LPCWSTR path);
};
