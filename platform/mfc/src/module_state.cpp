/*
 * Keeps one static module state per module and a per-thread current state: AfxGetModuleState
 * returns what an AFX_MAINTAIN_STATE2 installed on this thread, else the module's own.
 */
#include "mfc/module_state.h"

namespace {

AFX_MODULE_STATE& own_state() {
    static AFX_MODULE_STATE state;
    return state;
}

thread_local AFX_MODULE_STATE* current_state = nullptr;

} // namespace

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    return &own_state();
}

AFX_MODULE_STATE* AfxGetModuleState() {
    return current_state != nullptr ? current_state : &own_state();
}

// The thread's previous state is saved so the destructor restores it; nested guards unwind in
// reverse order.
AFX_MAINTAIN_STATE2::AFX_MAINTAIN_STATE2(AFX_MODULE_STATE* state) : m_pPrevious(current_state) {
    current_state = state;
}

AFX_MAINTAIN_STATE2::~AFX_MAINTAIN_STATE2() {
    current_state = m_pPrevious;
}
