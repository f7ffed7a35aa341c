// The lists of the driver's dialogs as the user found them and as OK left
// them. A value an OK stores from a list is its entry's index or, in the
// colour lists, the entry's data; the entry's text names that value, so
// the host can tell "2 (Coated Bright Sheet)" without knowing the
// driver's tables.
#pragma once

#include "win32/window.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace plothost {

// One list whose choice moved between the opening and the last OK.
struct List_Move {
    bool by_data = false; // the value is the entry's data (a colour), not its index
    std::int64_t from = 0;
    std::int64_t to = 0;
    std::string text; // of the entry chosen, UTF-8
};

class List_Choices {
  public:
    // When a dialog has opened: the choice it shows first, once per list.
    void opened(HWND dialog);
    // Just before OK: the choice OK stores.
    void confirming(HWND dialog);

    // Every list whose choice moved.
    std::vector<List_Move> moves() const;

  private:
    struct Choice {
        int selection = -1;
        std::int64_t data = 0;
        bool data_values = false; // entries carry values of their own
        std::string text;
    };
    // By dialog caption and control id.
    using Lists = std::map<std::pair<std::u16string, int>, Choice>;
    static Lists choices_of(HWND dialog);

    Lists m_first;
    Lists m_confirmed;
};

} // namespace plothost
