// Help: opens a topic of a help file. Here every request is recorded so
// that the host and tests can read it.
#pragma once

#include "win32/types.h"

#include <string>
#include <vector>

extern "C" {
// Shows `topic` of `help_file`; `command` 0 displays the topic.
// Returns 1 when the request was taken, 0 for a null help file or when it
// could not be recorded.
int _DoHtmlHelp(LPCWSTR help_file, LPCWSTR topic, int command);
}

namespace ocreg {

struct Help_Request {
    std::u16string help_file;
    std::u16string topic;
    int command;
};

std::vector<Help_Request> help_requests();
void clear_help_requests();

} // namespace ocreg
