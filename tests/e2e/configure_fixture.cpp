/*
 * Builds configure scripts as JSON text and runs `plothost configure` inside the test's scratch
 * folder. Setup points XDG_RUNTIME_DIR at a private "run" folder there, so the driver's working
 * copy lands in a place the test can inspect. configure() writes the script beside the
 * configuration before running the host. make_working_copy() relies on both: it runs a cancelled
 * dialog and expects the working copy to remain.
 */
#include "configure_fixture.h"

#include <cstdlib>

namespace e2e {

std::string configure_script(const std::vector<std::string>& dialogs,
                             const std::string& more_members) {
    std::string list;
    for (const std::string& dialog : dialogs)
        list += (list.empty() ? "" : ",\n") + dialog;
    // Extra members, when given, follow the dialogs array after ", ", so they must already be
    // complete "name": value text.
    return R"({"format": "plothost-configure-script", "version": 1, "dialogs": [)" + list + "]" +
           (more_members.empty() ? "" : ", " + more_members) + "}";
}

std::string dialog_entry(const std::string& caption, const std::vector<std::string>& steps) {
    std::string list;
    for (const std::string& step : steps)
        list += (list.empty() ? "" : ", ") + step;
    return R"({"dialog": ")" + caption + R"(", "steps": [)" + list + "]}";
}

std::string example_configuration() {
    return read_file(fs::path(VELKO_SOURCE_DIR) / "examples" / "velko-lf44.plotter.json");
}

void Configure_Test::SetUp() {
    const fs::path runtime = m_scratch.path("run");
    fs::create_directory(runtime);
    // Mode 0700 keeps the folder private to this user; the lock test shows that places open to
    // others make the host stop before any dialog.
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}

void Configure_Test::TearDown() {
    unsetenv("XDG_RUNTIME_DIR");
}

Host_Run Configure_Test::configure(const std::string& script, const std::string& configuration,
                                   const std::vector<std::string>& more) const {
    std::vector<std::string> arguments{"configure", configuration};
    if (!script.empty()) {
        m_scratch.write("script.json", script);
        // The relative name matches the file just written into the scratch folder, which is also
        // the folder handed to run_host.
        arguments.insert(arguments.end(), {"--script", "script.json"});
    }
    arguments.insert(arguments.end(), more.begin(), more.end());
    return run_host(arguments, m_scratch.folder());
}

void Configure_Test::make_working_copy() const {
    const Host_Run run =
        configure(configure_script({dialog_entry(custom_properties, {R"({"action": "cancel"})"})}));
    // Exit code 4 is what this cancelled run must give.
    EXPECT_EQ(run.exit_code, 4) << run.err;
    EXPECT_TRUE(fs::exists(temp_folder() / "velko4xx6xx.px_")) << run.out;
    // The script is removed so a later configure("") call in the same test runs without one.
    fs::remove(m_scratch.path("script.json"));
}

} // namespace e2e
