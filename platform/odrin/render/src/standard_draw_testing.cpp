/*
 * Keeps one process-wide switch and list of noted draw calls for tests. record_calls sets the
 * switch and empties the list, and note_call appends only while the switch is on.
 */
#include "odrin/standard_draw_testing.h"

#include <utility>

namespace odrin::standard_draw_testing {

namespace {

struct Recording {
    bool on = false;
    std::vector<Call> calls;
};

Recording& recording() {
    static Recording state;
    return state;
}

} // namespace

void record_calls(bool on) {
    recording().on = on;
    recording().calls.clear();
}

const std::vector<Call>& recorded_calls() {
    return recording().calls;
}

void note_call(Call call) {
    if (recording().on)
        recording().calls.push_back(std::move(call));
}

} // namespace odrin::standard_draw_testing
