// Fixture modules note what happened to them in an environment variable,
// which the test reads after the module is gone.
#pragma once

#include <cstdlib>
#include <string>

inline void note_event(const char* event) {
    const char* before = std::getenv("W32_FIXTURE_EVENTS");
    std::string events = before != nullptr ? before : "";
    events += event;
    events += ';';
    setenv("W32_FIXTURE_EVENTS", events.c_str(), 1);
}
