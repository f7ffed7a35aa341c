/*
 * Records each help request in one process-wide list guarded by a mutex instead of showing help.
 * help_requests returns a copy taken under the lock, and clear_help_requests empties the list.
 */
#include "ocreg/help.h"

#include <mutex>

namespace {

std::mutex g_mutex;
std::vector<ocreg::Help_Request> g_requests;

} // namespace

int _DoHtmlHelp(LPCWSTR help_file, LPCWSTR topic, int command) {
    if (!help_file)
        return 0;
    try {
        std::lock_guard lock(g_mutex);
        // A null topic is stored as empty. If copying the strings or growing the list throws, the
        // request is answered with 0.
        g_requests.push_back({help_file, topic ? topic : u"", command});
    } catch (...) {
        return 0;
    }
    return 1;
}

namespace ocreg {

std::vector<Help_Request> help_requests() {
    std::lock_guard lock(g_mutex);
    return g_requests;
}

void clear_help_requests() {
    std::lock_guard lock(g_mutex);
    g_requests.clear();
}

} // namespace ocreg
