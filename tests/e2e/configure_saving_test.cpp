// Saving in plothost configure: a save that fails is told and changes
// nothing, a killed run leaves nothing that lasts, a second run at once is
// refused, and the working copy is put back whenever the configuration is
// not written. A rename that happened is a write, whatever comes after it.
#include "configure_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <utility>

namespace {

using namespace e2e;

const std::string ok = R"({"action": "ok"})";
const std::string check_change_color = R"({"action": "check", "control": 1001, "checked": true})";
const std::string click_export = R"({"action": "click", "control": 1034})";
const std::string click_import = R"({"action": "click", "control": 1033})";
const std::string cancel = R"({"action": "cancel"})";

// What the preload library does to a run: environment variables and values.

class ConfigureSaving : public Configure_Test {
  protected:
    void SetUp() override {
        Configure_Test::SetUp();
        m_scratch.write("plotter.json", example_configuration());
        make_working_copy();
        // Another layout than the driver writes, which every OK rewrites.
        std::string text = read_file(working_copy());
        std::erase_if(text, [](char c) { return c == '\n' || c == ' '; });
        m_scratch.write("run/velko/velko4xx6xx.px_", text);
    }

    fs::path working_copy() const { return temp_folder() / "velko4xx6xx.px_"; }

    Host_Run configure_with(const Preload::Variables& faults, const std::string& script) const {
        const Preload preload(E2E_FAIL_WRITES_LIBRARY, faults);
        return configure(script);
    }

    std::vector<std::string> names_in(const fs::path& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// Every failed save fails the run and leaves the configuration, the working
// copy and an earlier export byte for byte as they were.
TEST_F(ConfigureSaving, FailedSavesChangeNothingAndFailTheRun) {
    fs::create_directory(m_scratch.path("exports"));
    m_scratch.write("exports/velko4xx6xx.px_", "an earlier export");
    const std::string export_script =
        configure_script({dialog_entry(custom_properties, {ok}),
                          dialog_entry(custom_properties, {click_export, cancel})},
                         R"("message_boxes": ["ok"], "file_dialogs": ["exports/velko4xx6xx.px_"])");
    struct Target {
        const char* name;
        const char* staged; // part of the staged file's path
        std::string script;
        std::string told; // on stderr
    };
    const Target targets[] = {
        {"working copy", "/velko/.velko4xx6xx.px_.~",
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})}),
         "The Custom Properties settings cannot be saved."},
        {"configuration", ".plotter.json.~",
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})}),
         "plothost: plotter.json: cannot write it: "},
        {"export folder", "/exports/.velko4xx6xx.px_.~", export_script,
         "was answered, and nothing was written in " + m_scratch.path("exports").string()},
    };
    const struct {
        const char* name;
        const char* variable;
        const char* reason;
    } failures[] = {
        {"disk full", "E2E_FAIL_WRITES_TO", "No space left on device"},
        {"failed rename", "E2E_FAIL_RENAMES_OF", "Device or resource busy"},
    };
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    const std::string working = read_file(working_copy());
    for (const Target& target : targets) {
        for (const auto& failure : failures) {
            const std::string name = std::string(target.name) + ", " + failure.name;
            m_scratch.write("plotter.json", configuration);
            m_scratch.write("run/velko/velko4xx6xx.px_", working);
            const Host_Run run = configure_with({{failure.variable, target.staged}}, target.script);
            EXPECT_EQ(run.exit_code, 1) << name << "\n" << run.err;
            EXPECT_NE(run.err.find(target.told), std::string::npos) << name << "\n" << run.err;
            const std::string reason = failure.reason;
            EXPECT_NE((run.err + run.out).find(reason), std::string::npos)
                << name << ": the system's reason\n"
                << run.out << run.err;
            EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << name;
            EXPECT_EQ(read_file(working_copy()), working) << name;
            EXPECT_EQ(read_file(m_scratch.path("exports/velko4xx6xx.px_")), "an earlier export")
                << name;
            EXPECT_EQ(m_scratch.files(),
                      (std::vector<std::string>{"exports", "plotter.json", "run", "script.json"}))
                << name;
            EXPECT_EQ(names_in(temp_folder()), std::vector<std::string>{"velko4xx6xx.px_"}) << name;
        }
    }
}

// A run killed at its first rename leaves its staged files and locks; the
// next run takes the locks, removes the staged files and saves.
TEST_F(ConfigureSaving, KilledRunLeavesNothingForTheNextOne) {
    const std::string script =
        configure_script({dialog_entry(custom_properties, {check_change_color, ok})});
    const Host_Run killed =
        configure_with({{"E2E_SIGNAL_AT_RENAME_OF", "/.velko4xx6xx.px_.~"}}, script);
    EXPECT_NE(killed.exit_code, 0);
    EXPECT_GT(names_in(temp_folder()).size(), 1u) << "the killed run left files";
    const Host_Run next = configure(script);
    EXPECT_EQ(next.exit_code, 0) << next.err;
    EXPECT_EQ(m_scratch.files(), (std::vector<std::string>{"plotter.json", "run", "script.json"}));
    EXPECT_EQ(names_in(temp_folder()), std::vector<std::string>{"velko4xx6xx.px_"});
}

// While one run saves (held in its rename until the second has ended), a
// second run on the same configuration is refused at once with the first
// one's process id, and writes nothing.
TEST_F(ConfigureSaving, SecondRunAtOnceIsRefusedWithTheFirstRunsProcess) {
    m_scratch.write("first.json",
                    configure_script({dialog_entry(custom_properties, {check_change_color, ok})}));
    m_scratch.write(
        "second.json",
        configure_script({dialog_entry(
            custom_properties, {R"({"action": "check", "control": 1028, "checked": true})", ok})}));
    auto held = std::make_optional<Preload>(
        E2E_FAIL_WRITES_LIBRARY,
        Preload::Variables{{"E2E_HOLD_RENAME_OF", "/.velko4xx6xx.px_.~"},
                           {"E2E_HOLD_UNTIL", m_scratch.path("second-done").string()}});
    Host_Run first;
    std::thread first_run([&] {
        first =
            run_host({"configure", "plotter.json", "--script", "first.json"}, m_scratch.folder());
    });
    // The first run is in its held rename once its staged working copy is
    // there; its name carries the process id.
    std::optional<std::string> staged;
    for (int wait = 0; wait < 3000 && !staged; ++wait) {
        for (const std::string& name : names_in(temp_folder()))
            if (name.starts_with(".velko4xx6xx.px_.~"))
                staged = name;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    held.reset();
    if (!staged) {
        m_scratch.write("second-done", "");
        first_run.join();
        FAIL() << "the first run never staged its working copy\n" << first.err;
    }
    const unsigned long first_process = std::stoul(staged->substr(18, 8), nullptr, 16);
    fs::create_directory(m_scratch.path("second"));
    const Host_Run second = run_host({"configure", m_scratch.path("plotter.json").string(),
                                      "--script", m_scratch.path("second.json").string()},
                                     m_scratch.path("second"));
    m_scratch.write("second-done", "");
    first_run.join();
    EXPECT_EQ(first.exit_code, 0) << first.err;
    EXPECT_EQ(second.exit_code, 1) << second.err;
    EXPECT_NE(second.err.find("is being configured by another run (process " +
                              std::to_string(first_process) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(second.out.find("dialog"), std::string::npos) << "no dialog opened\n" << second.out;
    const std::string written = read_file(m_scratch.path("plotter.json"));
    EXPECT_NE(written.find("RASTER_ChangeColor"), std::string::npos) << "the first run's change";
    EXPECT_EQ(written.find("BothSideProcess_360\", \"type\": \"long\", \"value\": 1"),
              std::string::npos)
        << "no change of the second run";
}

// On every path that does not write the configuration the working copy is
// put back, except after an import the user kept by cancelling, which the
// host names.
TEST_F(ConfigureSaving, WorkingCopyIsPutBackUnlessAnImportIsKept) {
    fs::create_directory(m_scratch.path("imports"));
    const std::string working = read_file(working_copy());
    m_scratch.write("imports/velko4xx6xx.px_", working + "\n");
    const std::string incorrect = "no Advanced Definitions file";
    struct Case {
        const char* name;
        std::string found; // the working copy before the run
        std::string script;
        int exit_code;
        std::string working_copy;
        std::string said;
        Preload::Variables faults;
    };
    const std::string fault_after_ok = configure_script(
        {dialog_entry(custom_properties, {check_change_color, ok}),
         dialog_entry(custom_properties, {R"({"action": "click", "control": 9999})", cancel})});
    const Case cases[] = {
        {"script fault after OK",
         working,
         fault_after_ok,
         1,
         working,
         "the driver's working copy is back as it was before the dialog",
         {}},
        // Put back by a rename, which stands though the folder is not synced.
        {"script fault after OK, folder not synced",
         working,
         fault_after_ok,
         1,
         working,
         ": written, but its folder could not be synced (Input/output error)",
         {{"E2E_FAIL_FOLDER_SYNC_OF", "/run/velko"}}},
        {"import then cancel",
         working,
         configure_script({dialog_entry(custom_properties, {click_import, cancel})},
                          R"("file_dialogs": ["imports/velko4xx6xx.px_"])"),
         4,
         working + "\n",
         "was replaced in the dialog and stays so",
         {}},
        // Held while the dialog saves, the interrupt is taken once it has closed.
        {"interrupt during OK's save",
         working,
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})}),
         130,
         working,
         "the driver's working copy is back as it was before the dialog",
         {{"E2E_SIGNAL_AT_RENAME_OF", "/.velko4xx6xx.px_.~"},
          {"E2E_SIGNAL", std::to_string(SIGINT)}}},
        {"termination during OK's save",
         working,
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})}),
         128 + SIGTERM,
         working,
         "the driver's working copy is back as it was before the dialog",
         {{"E2E_SIGNAL_AT_RENAME_OF", "/.velko4xx6xx.px_.~"},
          {"E2E_SIGNAL", std::to_string(SIGTERM)}}},
        // The driver writes its defaults over an incorrect working copy as
        // its dialog opens; a run that only lists changes nothing.
        {"listing over an incorrect working copy",
         incorrect,
         "",
         0,
         incorrect,
         "the driver's working copy is back as it was before the dialog",
         {}},
    };
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    for (const Case& c : cases) {
        m_scratch.write("run/velko/velko4xx6xx.px_", c.found);
        const Host_Run run = configure_with(c.faults, c.script);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name << "\n" << run.err;
        EXPECT_EQ(read_file(working_copy()), c.working_copy) << c.name;
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << c.name;
        EXPECT_NE((run.out + run.err).find(c.said), std::string::npos) << c.name << "\n"
                                                                       << run.out << run.err;
    }
}

// A rename that happened is a write, though its folder could not be synced
// after it: the run says so with a warning, ends well, and puts nothing
// back over the new file.
TEST_F(ConfigureSaving, RenameIntoAFolderThatCannotBeSyncedIsWritten) {
    fs::create_directory(m_scratch.path("configurations"));
    fs::create_directory(m_scratch.path("exports"));
    fs::create_directory(m_scratch.path("imports"));
    const std::string working = read_file(working_copy());
    m_scratch.write("imports/velko4xx6xx.px_", working + "\n");
    const std::string exported = m_scratch.path("exports/velko4xx6xx.px_").string();
    const std::string imported = working_copy().string();
    struct Target {
        const char* name;
        const char* folder; // a part of the path of the folder not synced
        const char* configuration;
        std::string script;
        std::string written; // the file, as the host names it
        std::string before;  // what it held
        std::string said;    // on stdout
    };
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    const Target targets[] = {
        {"configuration", "configurations", "configurations/plotter.json",
         configure_script({dialog_entry(custom_properties, {check_change_color, ok})}),
         "configurations/plotter.json", configuration, "wrote configurations/plotter.json\n"},
        {"export", "exports", "plotter.json",
         configure_script({dialog_entry(custom_properties, {ok}),
                           dialog_entry(custom_properties, {click_export, cancel})},
                          R"("file_dialogs": ["exports/velko4xx6xx.px_"])"),
         exported, "an earlier export", "file dialog \"Select Folder\": wrote " + exported + "\n"},
        {"import", "/run/velko", "plotter.json",
         configure_script({dialog_entry(custom_properties, {click_import, ok})},
                          R"("file_dialogs": ["imports/velko4xx6xx.px_"])"),
         imported, working,
         "file dialog \"Select Advanced Definitions File to Import\": wrote " + imported + "\n"},
    };
    for (const Target& target : targets) {
        for (const Folder_Sync_Fault& fault : folder_sync_faults(target.folder)) {
            const std::string name = std::string(target.name) + ", " + fault.name;
            m_scratch.write("plotter.json", configuration);
            m_scratch.write("configurations/plotter.json", configuration);
            m_scratch.write("exports/velko4xx6xx.px_", "an earlier export");
            m_scratch.write("run/velko/velko4xx6xx.px_", working);
            m_scratch.write("script.json", target.script);
            const Preload preload(E2E_FAIL_WRITES_LIBRARY, fault.variables);
            const Host_Run run = run_host(
                {"configure", target.configuration, "--script", "script.json"}, m_scratch.folder());
            EXPECT_EQ(run.exit_code, 0) << name << "\n" << run.err;
            EXPECT_NE(run.out.find(target.said), std::string::npos) << name << "\n" << run.out;
            EXPECT_NE(run.err.find("plothost: warning: " + target.written +
                                   ": written, but its folder could not be synced (" +
                                   fault.reason + "): the change may not survive a power loss"),
                      std::string::npos)
                << name << "\n"
                << run.err;
            EXPECT_EQ(run.err.find("back as it was"), std::string::npos)
                << name << ": nothing is put back\n"
                << run.err;
            EXPECT_NE(read_file(m_scratch.folder() / target.written), target.before)
                << name << ": the new file is there";
            EXPECT_NE(read_file(working_copy()), working) << name << ": the OK's working copy";
        }
    }
}

// An interrupt that comes at the configuration's rename is too late to stop
// the write: the run ends as written, and nothing is put back.
TEST_F(ConfigureSaving, InterruptAtTheConfigurationsWriteEndsTheRunAsWritten) {
    const std::string script =
        configure_script({dialog_entry(custom_properties, {check_change_color, ok})});
    const std::string configuration = read_file(m_scratch.path("plotter.json"));
    const std::string working = read_file(working_copy());
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        const std::string name = strsignal(signal);
        m_scratch.write("plotter.json", configuration);
        m_scratch.write("run/velko/velko4xx6xx.px_", working);
        const Host_Run run = configure_with({{"E2E_SIGNAL_AT_RENAME_OF", ".plotter.json.~"},
                                             {"E2E_SIGNAL", std::to_string(signal)}},
                                            script);
        EXPECT_EQ(run.exit_code, 0) << name << "\n" << run.err;
        EXPECT_NE(run.out.find("wrote plotter.json\n"), std::string::npos) << name << "\n"
                                                                           << run.out;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_NE(read_file(m_scratch.path("plotter.json")).find("RASTER_ChangeColor"),
                  std::string::npos)
            << name;
        EXPECT_NE(read_file(working_copy()), working) << name << ": the OK's working copy stays";
    }
}

} // namespace
