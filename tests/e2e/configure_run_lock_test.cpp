// One configure run at a time on a configuration and on the driver's
// working copy folder: whatever point a run is at, every other run is
// refused at once and changes nothing; of many runs at once each one
// either writes its change, which lasts, or is refused; and a lock file
// another user's killed run left refuses no one.
#include "configure_fixture.h"
#include "held_run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

const std::string ok = R"({"action": "ok"})";
const std::string check_change_color = R"({"action": "check", "control": 1001, "checked": true})";
const std::string check_both_sides = R"({"action": "check", "control": 1028, "checked": true})";

constexpr const char* refusal = "is being configured by another run (process ";
constexpr const char* working_copy_name = "velko4xx6xx.px_";

// The lines of `text` that start with `start`.
std::vector<std::string> lines_starting(const std::string& text, const std::string& start) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.starts_with(start))
            lines.push_back(line);
    return lines;
}

class ConfigureRunLock : public Configure_Test {
  protected:
    void SetUp() override {
        Configure_Test::SetUp();
        m_scratch.write("plotter.json", example_configuration());
        EXPECT_EQ(configure("").exit_code, 0) << "makes the working copy";
    }

    fs::path working_copy() const { return temp_folder() / working_copy_name; }

    // A folder of the scratch folder, made.
    fs::path folder(const std::string& name) const {
        fs::create_directories(m_scratch.path(name));
        return m_scratch.path(name);
    }
};

// Run A is held between its lock and its dialog's opening, inside the
// dialog, and inside OK's rename of the working copy. Each time a run on
// the same configuration and one on another configuration try: both are
// refused with A's process id and change nothing, and A's change is kept.
// The working copy A names is the driver's file, never one of the host's.
TEST_F(ConfigureRunLock, EveryOtherRunIsRefusedWhereverTheHolderIs) {
    m_scratch.write("a.json",
                    configure_script({dialog_entry(custom_properties, {check_change_color, ok})}));
    m_scratch.write("b.json",
                    configure_script({dialog_entry(custom_properties, {check_both_sides, ok})}));
    m_scratch.write("other.json", example_configuration());
    const struct {
        const char* name;
        std::string hold;
    } holds[] = {
        {"between its lock and its dialog", std::string("open:/velko/") + working_copy_name},
        {"inside the dialog", std::string("open:/velko/.") + working_copy_name + ".~"},
        {"inside OK's rename", std::string("rename:/velko/.") + working_copy_name + ".~"},
    };
    const struct {
        const char* name;
        const char* configuration;
    } others[] = {
        {"the same configuration", "plotter.json"},
        {"another configuration", "other.json"},
    };
    std::vector<std::string> hold_points;
    for (const auto& hold : holds)
        hold_points.push_back(hold.hold);
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    const std::string other_configuration = read_file(m_scratch.path("other.json"));
    Held_Run a({"configure", "plotter.json", "--script", "a.json"}, m_scratch.folder(), hold_points,
               folder("holds"));
    int n = 0;
    for (const auto& hold : holds) {
        const std::optional<long> process = a.wait_at(++n);
        ASSERT_TRUE(process) << hold.name << ": run A never got there\n" << a.finish().err;
        const std::string working = read_file(working_copy());
        for (const auto& other : others) {
            const std::string name = std::string(hold.name) + ", " + other.name;
            const Host_Run tried =
                run_host({"configure", m_scratch.path(other.configuration).string(), "--script",
                          m_scratch.path("b.json").string()},
                         folder("other"));
            EXPECT_EQ(tried.exit_code, 1) << name << "\n" << tried.out << tried.err;
            EXPECT_NE(tried.err.find(refusal + std::to_string(*process) +
                                     "); nothing was changed: try again once it has ended"),
                      std::string::npos)
                << name << "\n"
                << tried.err;
            EXPECT_EQ(tried.out.find("dialog"), std::string::npos) << name << "\n" << tried.out;
            EXPECT_EQ(read_file(m_scratch.path("other.json")), other_configuration) << name;
            EXPECT_EQ(read_file(working_copy()), working) << name;
        }
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << hold.name;
        a.go_on(n);
    }
    const Host_Run& held = a.finish();
    EXPECT_EQ(held.exit_code, 0) << held.err;
    const std::string written = read_file(m_scratch.path("plotter.json"));
    EXPECT_NE(written.find("RASTER_ChangeColor"), std::string::npos) << "A's change";
    EXPECT_EQ(written.find("BothSideProcess_360"), std::string::npos) << "no change of the others";
    EXPECT_EQ(lines_starting(held.out, "working copy:"),
              std::vector<std::string>{"working copy: " + working_copy().string()})
        << held.out;
}

// The text of `element` in the block of `paper` in `section` of a working
// copy; none when it is missing.
std::optional<std::string> element_of(const std::string& document, const std::string& section,
                                      const std::string& paper, const std::string& element) {
    const std::size_t section_start = document.find("<" + section + ">");
    const std::size_t block = document.find("<" + paper + ">", section_start);
    const std::size_t block_end = document.find("</" + paper + ">", block);
    const std::size_t start = document.find("<" + element + ">", block);
    if (section_start == std::string::npos || block_end == std::string::npos ||
        start == std::string::npos || start > block_end)
        return std::nullopt;
    const std::size_t value = start + element.size() + 2;
    return document.substr(value, document.find('<', value) - value);
}

// Forty runs start at once, each on a configuration of its own and each
// changing another value of the working copy (a paper's value at the
// configuration's resolution). Each one either writes its change, and the
// final working copy holds it, or is refused and changes nothing.
TEST_F(ConfigureRunLock, ManyRunsAtOnceEachWriteTheirChangeOrAreRefused) {
    // Not the first paper, the one each configuration names: every OK
    // stores its block from the configuration's own values.
    const char* const papers[] = {"Vellum Sheet", "Coated Bright Sheet", "Heavy Flat Sheet",
                                  "Conservation Flat Sheet", "Light Flat Sheet"};
    const struct {
        int control;
        const char* element;
        const char* value;
    } fields[] = {
        {1035, "feedoffset", "-53"},
        {1036, "inkdensity", "41"},
        {1037, "delaytime", "37"},
        {1033, "paperthick", "13"},
    };
    const struct {
        const char* section;
        const char* res_color_mem;
    } resolutions[] = {
        {"dpi360", R"("resolution": 0, "color_value": 4, "dpi": [360, 360])"},
        {"dpi720", R"("resolution": 1, "color_value": 4, "dpi": [720, 720])"},
    };
    constexpr std::size_t slots_per_resolution = std::size(papers) * std::size(fields);
    constexpr std::size_t run_count = 40;
    static_assert(run_count == std::size(resolutions) * slots_per_resolution);

    struct Run {
        fs::path configuration;
        std::string text;
        std::string section;
        std::string paper; // its block's name
        std::string element;
        std::string value;
        Host_Run result;
    };
    const std::string example = example_configuration();
    const std::string example_res_color_mem = resolutions[0].res_color_mem;
    ASSERT_NE(example.find(example_res_color_mem), std::string::npos);
    const std::string working = read_file(working_copy());
    std::vector<Run> runs(run_count);
    for (std::size_t i = 0; i < run_count; ++i) {
        const auto& resolution = resolutions[i / slots_per_resolution];
        const std::size_t slot = i % slots_per_resolution;
        const std::size_t paper = slot / std::size(fields);
        const auto& field = fields[slot % std::size(fields)];
        Run& run = runs[i];
        const std::string name = "c" + std::to_string(i);
        run.text = example;
        run.text.replace(run.text.find(example_res_color_mem), example_res_color_mem.size(),
                         resolution.res_color_mem);
        run.configuration = m_scratch.write(name + ".json", run.text);
        run.section = resolution.section;
        run.paper = "paper0" + std::to_string(paper + 2);
        run.element = field.element;
        run.value = field.value;
        ASSERT_NE(element_of(working, run.section, run.paper, run.element), run.value) << name;
        m_scratch.write(
            name + ".script.json",
            configure_script(
                {dialog_entry(custom_properties,
                              {R"({"action": "select", "control": 1002, "text": ")" +
                                   std::string(papers[paper]) + R"("})",
                               R"({"action": "click", "control": 1032})", ok}),
                 dialog_entry(paper_config, {R"({"action": "replace", "control": )" +
                                                 std::to_string(field.control) + R"(, "text": ")" +
                                                 field.value + R"("})",
                                             ok})}));
        folder(name);
    }
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < run_count; ++i)
        threads.emplace_back([&, i] {
            const std::string name = "c" + std::to_string(i);
            runs[i].result = run_host({"configure", runs[i].configuration.string(), "--script",
                                       m_scratch.path(name + ".script.json").string()},
                                      m_scratch.path(name));
        });
    for (std::thread& thread : threads)
        thread.join();

    const std::string final_copy = read_file(working_copy());
    std::size_t written = 0;
    for (const Run& run : runs) {
        const std::string name = run.configuration.filename().string() + " (" + run.section + " " +
                                 run.paper + " " + run.element + ")";
        if (run.result.exit_code == 0) {
            ++written;
            EXPECT_NE(run.result.out.find("wrote " + run.configuration.string()), std::string::npos)
                << name << "\n"
                << run.result.out;
            EXPECT_EQ(element_of(final_copy, run.section, run.paper, run.element), run.value)
                << name << ": its change is lost\n"
                << run.result.out << run.result.err;
        } else {
            EXPECT_EQ(run.result.exit_code, 1) << name << "\n" << run.result.err;
            EXPECT_NE(run.result.err.find(refusal), std::string::npos) << name << "\n"
                                                                       << run.result.err;
            EXPECT_EQ(read_file(run.configuration), run.text) << name;
        }
    }
    EXPECT_GE(written, 1u) << "the first run to lock writes";
}

// In a folder every user may write (mode 1777), a run of this user killed
// while it held the configuration's lock leaves the lock file; another
// user's run locks it all the same and writes its change.
TEST_F(ConfigureRunLock, LockFileOfAnotherUsersKilledRunRefusesNoOne) {
    if (geteuid() != 0)
        GTEST_SKIP() << "runs the host as another user, which needs root";
    constexpr uid_t other_user = 65534;
    const fs::path shared = folder("shared");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const fs::path configuration = m_scratch.write("shared/p.json", example_configuration());
    ASSERT_EQ(chown(configuration.c_str(), other_user, other_user), 0);
    const fs::path script = m_scratch.write(
        "shared/s.json",
        configure_script({dialog_entry(custom_properties, {check_change_color, ok})}));
    const std::vector<std::string> arguments = {"configure", configuration.string(), "--script",
                                                script.string()};
    {
        const Preload killed_at_rename(E2E_FAIL_WRITES_LIBRARY, "E2E_SIGNAL_AT_RENAME_OF",
                                       std::string("/.") + working_copy_name + ".~");
        EXPECT_NE(run_host(arguments, folder("killed")).exit_code, 0);
    }
    ASSERT_TRUE(fs::exists(shared / ".p.json.lock")) << "the killed run's lock file";
    ASSERT_EQ(read_file(configuration), example_configuration());

    // The other user's own temporary folder.
    const fs::path runtime = folder("other-run");
    ASSERT_EQ(chown(runtime.c_str(), other_user, other_user), 0);
    ASSERT_EQ(chmod(runtime.c_str(), 0700), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    std::vector<std::string> as_other_user = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                              host_program().string()};
    as_other_user.insert(as_other_user.end(), arguments.begin(), arguments.end());
    const Host_Run run = e2e::run("/usr/bin/setpriv", as_other_user, folder("other"));
    EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
    EXPECT_NE(read_file(configuration).find("RASTER_ChangeColor"), std::string::npos)
        << "the other user's change";
}

// A run for which the system names no private temporary folder (each place
// it looks is open to others) stops before any dialog, with or without a
// script, and leaves every folder as it was.
TEST_F(ConfigureRunLock, NoTemporaryFolderStopsTheRunBeforeTheDialog) {
    const fs::path runtime = folder("open-run");
    const fs::path temporary = folder("open-tmp");
    const fs::path shared_places[] = {folder("open-run/velko"),
                                      folder("open-tmp/velko-" + std::to_string(geteuid()))};
    for (const fs::path& place : shared_places)
        ASSERT_EQ(chmod(place.c_str(), 0777), 0);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    setenv("TMPDIR", temporary.c_str(), 1);
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    const struct {
        const char* name;
        std::string script;
    } cases[] = {
        {"a run without a script", ""},
        {"a run with a script",
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})})},
    };
    for (const auto& c : cases) {
        const Host_Run run = configure(c.script);
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find("plothost: the system names no private temporary folder for the "
                               "driver ("),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_EQ(run.out.find("dialog"), std::string::npos) << c.name << "\n" << run.out;
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << c.name;
        for (const fs::path& place : shared_places)
            EXPECT_TRUE(fs::is_empty(place)) << c.name << ": " << place;
    }
    unsetenv("TMPDIR");
}

} // namespace
