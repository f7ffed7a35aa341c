// Message maps: static tables of handlers, each chained to its base class's
// table, with the class library's macro names on top. A table entry names the
// message (WM_COMMAND and WM_NOTIFY with a notification code and a control id)
// and holds one typed member pointer of the kind the entry was made with.
#pragma once

#include "win32/controls.h"
#include "win32/window.h"

class CWnd;

#define afx_msg

namespace mfc {

// The kinds of handlers a table can hold.
enum class HandlerKind {
    end,       // closes a table
    command,   // void (): WM_COMMAND from a control or a command id
    notify,    // void (NMHDR*, LRESULT*): WM_NOTIFY
    help_info, // BOOL (HELPINFO*): WM_HELP
};

using CommandHandler = void (CWnd::*)();
using NotifyHandler = void (CWnd::*)(NMHDR*, LRESULT*);
using HelpInfoHandler = BOOL (CWnd::*)(HELPINFO*);

} // namespace mfc

struct AFX_MSGMAP_ENTRY {
    UINT nMessage = 0;
    UINT nCode = 0; // notification code of WM_COMMAND and WM_NOTIFY entries
    UINT nID = 0;   // first and last control id of the entry
    UINT nLastID = 0;
    mfc::HandlerKind kind = mfc::HandlerKind::end;
    mfc::CommandHandler command = nullptr;
    mfc::NotifyHandler notify = nullptr;
    mfc::HelpInfoHandler help_info = nullptr;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)(); // null for the root table
    const AFX_MSGMAP_ENTRY* lpEntries;    // ends with an entry of kind end
};

namespace mfc {

// The first entry for the message, searching the class's table and then its
// bases' tables in turn; null when none handles it.
const AFX_MSGMAP_ENTRY* find_message_entry(const AFX_MSGMAP* map, UINT message, UINT code, UINT id);

} // namespace mfc

#define DECLARE_MESSAGE_MAP()                                                                      \
  protected:                                                                                       \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

// clang-format off
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); }              \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY entries[] = {

#define END_MESSAGE_MAP()                                                                          \
            AFX_MSGMAP_ENTRY{}};                                                                   \
        static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, &entries[0]};      \
        return &messageMap;                                                                        \
    }
// clang-format on

#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                     \
    AFX_MSGMAP_ENTRY{.nMessage = WM_COMMAND,                                                       \
                     .nCode = static_cast<UINT>(wNotifyCode),                                      \
                     .nID = static_cast<UINT>(id),                                                 \
                     .nLastID = static_cast<UINT>(id),                                             \
                     .kind = mfc::HandlerKind::command,                                            \
                     .command = static_cast<mfc::CommandHandler>(memberFxn)},

#define ON_COMMAND(id, memberFxn) ON_CONTROL(0, id, memberFxn)
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)

#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                      \
    AFX_MSGMAP_ENTRY{.nMessage = WM_NOTIFY,                                                        \
                     .nCode = static_cast<UINT>(wNotifyCode),                                      \
                     .nID = static_cast<UINT>(id),                                                 \
                     .nLastID = static_cast<UINT>(id),                                             \
                     .kind = mfc::HandlerKind::notify,                                             \
                     .notify = static_cast<mfc::NotifyHandler>(memberFxn)},

#define ON_WM_HELPINFO()                                                                           \
    AFX_MSGMAP_ENTRY{.nMessage = WM_HELP,                                                          \
                     .kind = mfc::HandlerKind::help_info,                                          \
                     .help_info = static_cast<mfc::HelpInfoHandler>(&ThisClass::OnHelpInfo)},
