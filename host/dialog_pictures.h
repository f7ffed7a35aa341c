// PNG pictures of the dialogs as they open and as they close, in one
// folder: "NN-Caption-open.png" and "NN-Caption-close.png", NN counting the
// dialogs in the order they opened.
#pragma once

#include "win32/window.h"

#include <string>

namespace plothost {

class Dialog_Pictures {
  public:
    // `folder` (host path) exists.
    explicit Dialog_Pictures(std::string folder) : m_folder(std::move(folder)) {}

    void opened(HWND dialog, int order) const { write(dialog, order, "open"); }
    // The dialog as it was before the step that closes it; a later call for
    // the same dialog replaces the picture.
    void closing(HWND dialog, int order) const { write(dialog, order, "close"); }

  private:
    // A picture that cannot be written is warned of; the run goes on.
    void write(HWND dialog, int order, const char* moment) const;

    std::string m_folder;
};

} // namespace plothost
