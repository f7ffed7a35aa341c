// Attaches an object to the next window created on this thread, before the
// window's first message, so that its message map sees all of them (the
// dialog's WM_INITDIALOG included).
#pragma once

class CWnd;

namespace mfc {

class CreationHook {
  public:
    explicit CreationHook(CWnd* object);
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;
    ~CreationHook();

  private:
    CWnd* m_previous;
};

} // namespace mfc
