/*
 * Runs the host on a background thread with the fail-writes preload library told which file calls
 * to hold, and lets a test wait for and release each hold through files in the hold folder. The
 * constructor sets the preload environment and starts the thread. wait_at waits for "held-n",
 * reads the number written in it and drops the preload environment. go_on creates "go-n", and
 * finish creates every go file, joins the thread and returns the captured result.
 */
#include "held_run.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <fstream>

namespace e2e {

namespace {

// Owns one inotify descriptor and closes it on destruction; a negative descriptor means
// inotify_init1 failed.
class Inotify {
  public:
    Inotify() : m_descriptor(inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {}
    ~Inotify() {
        if (m_descriptor >= 0)
            close(m_descriptor);
    }
    Inotify(const Inotify&) = delete;
    Inotify& operator=(const Inotify&) = delete;

    int get() const { return m_descriptor; }

  private:
    int m_descriptor;
};

} // namespace

// The watch on the parent folder is set before the first existence check, so a file created in
// between still wakes poll. Each wake drains the queued events and checks again, so the events
// only cut the wait short. At the 60-second deadline or on a poll error, the result is whatever
// fs::exists says at that moment.
bool wait_until_there(const fs::path& file) {
    const Inotify events;
    if (events.get() < 0 ||
        inotify_add_watch(events.get(), file.parent_path().c_str(), IN_CREATE | IN_MOVED_TO) < 0)
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(file)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{events.get(), POLLIN, 0};
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) < 0)
            return fs::exists(file);
        alignas(inotify_event) char drained[4096];
        // The descriptor is non-blocking, so this loop ends as soon as the queue is empty.
        while (read(events.get(), drained, sizeof drained) > 0) {
        }
    }
    return true;
}

Held_Run::Held_Run(const std::vector<std::string>& arguments, const fs::path& folder,
                   const std::vector<std::string>& holds, fs::path hold_folder)
    : m_hold_folder(std::move(hold_folder)), m_holds(holds.size()) {
    std::string list;
    for (const std::string& hold : holds)
        list += (list.empty() ? "" : "|") + hold;
    m_preload.emplace(
        E2E_FAIL_WRITES_LIBRARY,
        Preload::Variables{{"E2E_HOLDS", list}, {"E2E_HOLD_FOLDER", m_hold_folder.string()}});
    // The thread captures copies of arguments and folder, so the caller's vectors need not outlive
    // the run.
    m_thread = std::thread([this, arguments, folder] { m_result = run_host(arguments, folder); });
}

Held_Run::~Held_Run() {
    finish();
}

std::optional<long> Held_Run::wait_at(int n) {
    const fs::path held = m_hold_folder / ("held-" + std::to_string(n));
    const bool there = wait_until_there(held);
    // The run has started by now, or will not get anywhere.
    m_preload.reset();
    if (!there)
        return std::nullopt;
    return std::stol(read_file(held));
}

void Held_Run::go_on(int n) const {
    std::ofstream(m_hold_folder / ("go-" + std::to_string(n)));
}

const Host_Run& Held_Run::finish() {
    for (std::size_t n = 1; n <= m_holds; ++n)
        go_on(static_cast<int>(n));
    if (m_thread.joinable())
        m_thread.join();
    m_preload.reset();
    return m_result;
}

} // namespace e2e
