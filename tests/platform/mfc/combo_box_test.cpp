// Owner-drawn lists: the dialog reflects WM_DRAWITEM to the list's object,
// whose DrawItem paints through the class library's device context.
#include "mfc_test_support.h"

#include <vector>

namespace {

using namespace mfc_test;

// RGB packs red into the low byte, so the COLORREF holds 0xC08020; the rendered pixel is read back
// in 0x00RRGGBB form as 0x2080C0.
constexpr COLORREF swatch = RGB(0x20, 0x80, 0xC0);

// Records what it is asked to draw and fills the entry's rectangle.
class SwatchComboBox : public CComboBox {
  public:
    // Copies of every DRAWITEMSTRUCT received, in order, so a test can read the last one after the
    // dialog has closed.
    std::vector<DRAWITEMSTRUCT> drawn;

    void DrawItem(LPDRAWITEMSTRUCT item) override {
        drawn.push_back(*item);
        // FromHandle gives a temporary CDC wrapping the HDC that comes with the message.
        CDC* dc = CDC::FromHandle(item->hDC);
        CBrush brush(swatch);
        CRect rect(item->rcItem);
        dc->FillRect(rect, &brush);
        dc->FrameRect(rect, CBrush::FromHandle(static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    }
};

class ColorDialog : public CDialog {
  public:
    ColorDialog() : CDialog(IDD_CUSTOM_SETTINGS) {}
    SwatchComboBox m_compare1;
    // The exchange selects "Red" from this text, ignoring case, which is entry 1.
    CString m_strCompare1 = u"red";

    BOOL OnInitDialog() override {
        BOOL result = CDialog::OnInitDialog(); // binds the list
        m_compare1.AddString(u"White");
        m_compare1.AddString(u"Red");
        // Runs after AddString because the entries must exist before the exchange can select one
        // by its text.
        UpdateData(FALSE);
        return result;
    }

  protected:
    // DDX_Control binds m_compare1 to the control, so reflected drawing reaches its DrawItem;
    // DDX_CBString then selects by text.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Control(pDX, IDC_COMPARE1, m_compare1);
        DDX_CBString(pDX, IDC_COMPARE1, m_strCompare1);
    }
};

class ComboBox : public MfcTest {};

// The inspect step runs while the modal dialog is shown and captures the last drawn rectangle and
// the rendered pixel at its centre; ok then closes the dialog.
TEST_F(ComboBox, OwnerDrawingReachesDrawItemOfTheBoundList) {
    ColorDialog dialog;
    std::uint32_t painted = 0;
    RECT field{};
    automation::queue_dialog({
        automation::inspect([&](HWND hwnd) {
            HWND list = GetDlgItem(hwnd, IDC_COMPARE1);
            ASSERT_FALSE(dialog.m_compare1.drawn.empty()) << "showing the dialog painted the list";
            field = dialog.m_compare1.drawn.back().rcItem;
            automation::Image image = automation::render(list);
            painted = image.at((field.left + field.right) / 2, (field.top + field.bottom) / 2);
        }),
        automation::ok(),
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_FALSE(dialog.m_compare1.drawn.empty());
    const DRAWITEMSTRUCT& last = dialog.m_compare1.drawn.back();
    EXPECT_EQ(last.CtlType, static_cast<UINT>(ODT_COMBOBOX));
    EXPECT_EQ(last.CtlID, static_cast<UINT>(IDC_COMPARE1));
    EXPECT_EQ(last.itemID, 1u) << "the entry the exchange selected by its text";
    EXPECT_NE(last.hDC, nullptr);
    EXPECT_EQ(painted, 0x2080C0u) << "the swatch DrawItem filled (0x00RRGGBB)";
}

// Create makes a modeless dialog so the list can be driven directly. After Yellow is inserted at
// 1, the order is White, Yellow, Red. FindStringExact finds Red at 2 ignoring case, SelectString
// matches the prefix "Ye", and DeleteString returns the 2 entries left.
TEST_F(ComboBox, ListOperationsAndTexts) {
    ColorDialog dialog;
    ASSERT_TRUE(dialog.Create(IDD_CUSTOM_SETTINGS));
    CComboBox& list = dialog.m_compare1;
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.InsertString(1, u"Yellow"), 1);
    EXPECT_EQ(list.SetItemData(1, 0x00FFFF), CB_OKAY);
    EXPECT_EQ(list.GetItemData(1), 0x00FFFFu);
    CString text;
    // GetLBText returns the text's length, 6 for "Yellow".
    EXPECT_EQ(list.GetLBText(1, text), 6);
    EXPECT_EQ(text, CString(u"Yellow"));
    EXPECT_EQ(list.GetLBText(9, text), CB_ERR);
    EXPECT_TRUE(text.IsEmpty()) << "an entry outside the list gives an empty text";
    EXPECT_EQ(list.FindStringExact(-1, u"red"), 2);
    EXPECT_EQ(list.SelectString(-1, u"Ye"), 1);
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(list.DeleteString(0), 2);
    list.ResetContent();
    EXPECT_EQ(list.GetCount(), 0);
    dialog.DestroyWindow();
}

} // namespace
