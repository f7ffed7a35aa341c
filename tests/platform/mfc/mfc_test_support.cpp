/*
 * Loads the module that holds the dialog templates, once for all tests, and makes it the resource
 * handle before each test; the automation is cleared both before and after each test. It also has
 * two readers, one for a window's text and one for a combo box's selection.
 */
#include "mfc_test_support.h"

#include <vector>

namespace mfc_test {

HMODULE templates_module() {
    // The static lambda runs only on the first call; later calls return the same handle, which is
    // null if the load failed, and SetUp then stops the test.
    static HMODULE module = [] {
        const std::string path = MFC_TEST_TEMPLATES_MODULE;
        return LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    }();
    return module;
}

void MfcTest::SetUp() {
    ASSERT_NE(templates_module(), nullptr) << "the template module " << MFC_TEST_TEMPLATES_MODULE;
    AfxSetResourceHandle(templates_module());
    automation::reset();
}

void MfcTest::TearDown() {
    automation::reset();
}

std::u16string text_of(HWND hwnd) {
    // One more element than the text length, to hold the terminator that GetWindowTextW writes.
    std::vector<WCHAR> text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()));
    return text.data();
}

int selection_of(HWND combo) {
    // CB_GETCURSEL gives -1 when nothing is selected.
    return static_cast<int>(SendMessageW(combo, CB_GETCURSEL, 0, 0));
}

} // namespace mfc_test
