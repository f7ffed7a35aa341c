// plothost configure refusing a script or a configuration, or failing to
// write back: the error names the file, the place and the reason, and the
// stored configuration keeps every byte it held.
#include "configure_fixture.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using namespace e2e;

const std::string ok = R"({"action": "ok"})";
const std::string cancel = R"({"action": "cancel"})";

// For example, click(4242) gives {"action": "click", "control": 4242}.
std::string click(int control) {
    return R"({"action": "click", "control": )" + std::to_string(control) + "}";
}

std::string custom_dialog(const std::vector<std::string>& steps) {
    return dialog_entry(custom_properties, steps);
}

// Error is only a part of stderr, matched with find, so cases can leave out paths that depend on
// the machine.
struct Refusal {
    const char* name;
    std::string script;
    std::string configuration; // the file's text
    std::string error;         // a part of what is told on stderr
};

// Takes the scratch folder so one expected message can hold the absolute path of its "folder".
std::vector<Refusal> refusals(const Scratch& scratch) {
    const std::string example = example_configuration();
    const std::string oks = configure_script({custom_dialog({ok})});
    // Three hundred characters make a path the file dialog answer cannot take. Only the start of
    // the message, "the path ", is checked.
    const std::string long_path(300, 'a');
    std::string other_driver = example;
    // 13 is the length of "\"CartrigeOpt\"" with its quotes. The error at /custom/3 shows this is
    // the fourth custom item.
    other_driver.replace(other_driver.find("\"CartrigeOpt\""), 13, "\"Halftone_Mode\"");
    std::string twice = example;
    const std::string last_item = R"({"key": "CartrigeOpt", "type": "long", "value": 0})";
    // The duplicate is placed right after the original, which the error reports at /custom/4.
    twice.replace(twice.find(last_item), last_item.size(), last_item + ",\n    " + last_item);
    // Both "no JSON" texts stop after a comma. The script's 40 characters put the error at column
    // 41, and the configuration's 41 at column 42, one past the end in each case.
    return {
        {"script that is no JSON", R"({"format": "plothost-configure-script", )", example,
         "script.json: line 1, column 41: not valid JSON"},
        {"unknown action", configure_script({custom_dialog({R"({"action": "push"})"})}), example,
         "script.json: /dialogs/0/steps/0/action: unknown action \"push\""},
        {"missing control", configure_script({custom_dialog({click(4242), ok})}), example,
         "script.json: /dialogs/0/steps/0: the dialog has no control 4242"},
        {"disabled control",
         configure_script(
             {custom_dialog({R"({"action": "check", "control": 1021, "checked": true})", ok})}),
         example, "script.json: /dialogs/0/steps/0: control 1021 is disabled"},
        {"list entry that is not there",
         configure_script(
             {custom_dialog({R"({"action": "select", "control": 1002, "text": "Velvet"})", ok})}),
         example, "/dialogs/0/steps/0: control 1002 has no entry \"Velvet\""},
        {"dialog that never opens",
         configure_script({custom_dialog({ok}), dialog_entry(paper_config, {ok})}), example,
         "script.json: /dialogs/1: the dialog \"Paper Config\" never opened"},
        {"another dialog than the one that opens",
         configure_script({dialog_entry(paper_config, {ok})}), example,
         "/dialogs/0: expected the dialog \"Paper Config\", but \"VELKO Custom Properties\" "
         "opened"},
        {"steps that leave the dialog open",
         configure_script(
             {custom_dialog({R"({"action": "check", "control": 1001, "checked": true})"})}),
         example, "/dialogs/0/steps/0: the dialog \"VELKO Custom Properties\" is still open"},
        {"steps after the dialog closed", configure_script({custom_dialog({cancel, ok})}), example,
         "/dialogs/0/steps/1: the dialog \"VELKO Custom Properties\" had closed before this "
         "step"},
        {"answer nothing asks for",
         configure_script({custom_dialog({ok})}, R"("message_boxes": ["ok"])"), example,
         "/message_boxes/0: no message box asked for this answer"},
        {"file dialog answered with a folder",
         configure_script({custom_dialog({click(1033), ok})}, R"("file_dialogs": ["folder"])"),
         example, "/file_dialogs/0: " + (scratch.path("folder")).string() + " is a folder"},
        {"file dialog path too long",
         configure_script({custom_dialog({ok})}, R"("file_dialogs": [")" + long_path + "\"]"),
         example, "/file_dialogs/0: the path "},
        {"configuration that is no JSON", oks, R"({"format": "odrin-plotter-configuration",)",
         "plothost: plotter.json: line 1, column 42: not valid JSON"},
        {"custom item given twice", oks, twice,
         "plothost: plotter.json: /custom/4/key: the custom item \"CartrigeOpt\" is given more "
         "than once"},
        {"configuration of another driver", oks, other_driver,
         "plothost: plotter.json: /custom/3/key: the driver has no custom item "
         "\"Halftone_Mode\"\n"},
    };
}

class ConfigureRefuses : public Configure_Test {};

TEST_F(ConfigureRefuses, ScriptsAndConfigurationsAtFaultLeaveTheFileAsItWas) {
    fs::create_directory(m_scratch.path("folder"));
    // Plotter.json is rewritten per case, so each refusal starts from that case's own text.
    for (const Refusal& c : refusals(m_scratch)) {
        m_scratch.write("plotter.json", c.configuration);
        const Host_Run run = configure(c.script);
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), c.configuration) << c.name;
        // The folder must list exactly these names after every refusal, so no staged file is left
        // beside plotter.json.
        EXPECT_EQ(m_scratch.files(),
                  (std::vector<std::string>{"folder", "plotter.json", "run", "script.json"}))
            << c.name << ": nothing is left beside it";
    }
}

TEST_F(ConfigureRefuses, CancelWritesNothingAndHasAStatusOfItsOwn) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    const Host_Run run = configure(configure_script(
        {custom_dialog({R"({"action": "check", "control": 1001, "checked": true})", cancel})}));
    // Cancel has its own exit status, 4, distinct from the 1 of a refusal.
    EXPECT_EQ(run.exit_code, 4) << run.err;
    EXPECT_NE(run.out.find("cancelled: nothing was written to plotter.json"), std::string::npos)
        << run.out;
    EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example);
}

// A file size limit makes the writes fail part way, as a full disk would:
// the working copy's first, which the dialog tells.
TEST_F(ConfigureRefuses, FailedWriteBackKeepsTheOldFileWhole) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    m_scratch.write("script.json", configure_script({custom_dialog({ok})}));
    // Ulimit -f 1 caps files at one block. trap '' XFSZ ignores SIGXFSZ, so writes past the cap
    // fail with "File too large" instead of killing the process. exec "$0" runs the host program
    // passed as the argument after the command.
    const Host_Run run =
        e2e::run("/bin/sh",
                 {"-c",
                  "trap '' XFSZ; ulimit -f 1; exec \"$0\" configure plotter.json --script "
                  "script.json",
                  host_program().string()},
                 m_scratch.folder());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("cannot be saved"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("File too large"), std::string::npos) << run.err;
    EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example);
    // Even after the failed write, no staged file remains beside plotter.json.
    EXPECT_EQ(m_scratch.files(), (std::vector<std::string>{"plotter.json", "run", "script.json"}));
}

// Only a configuration that is not there starts from the defaults: one that
// cannot be examined is an error with the system's reason, in a run that
// lists as in one that would write.
TEST_F(ConfigureRefuses, ConfigurationThatCannotBeExaminedIsAnError) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    const std::string script = configure_script({custom_dialog({ok})});
    m_scratch.write("script.json", script);
    // Each error is tried both as a listing, with an empty script, and as a run with a script. A
    // run must fail the same way whether or not it would write.
    for (const int error : {EACCES, EIO, ENOSPC}) {
        for (const std::string& run_script : {std::string(), script}) {
            const std::string name = std::string(strerror(error)) +
                                     (run_script.empty() ? ", listing" : ", with a script");
            // The preloaded library is set by environment to fail the examination of plotter.json
            // with the given errno. It applies only while preload lives, within this iteration.
            const Preload preload(
                E2E_FAIL_WRITES_LIBRARY,
                {{"E2E_FAIL_STAT_OF", "plotter.json"}, {"E2E_STAT_ERRNO", std::to_string(error)}});
            const Host_Run run = configure(run_script);
            EXPECT_EQ(run.exit_code, 1) << name << "\n" << run.err;
            EXPECT_NE(run.err.find("plothost: plotter.json: cannot examine it: " +
                                   std::string(strerror(error)) + "\n"),
                      std::string::npos)
                << name << "\n"
                << run.err;
            // A file that cannot be examined must not be treated as missing and started from the
            // driver's defaults.
            EXPECT_EQ(run.out.find("does not exist yet"), std::string::npos) << name;
            // Failing before any dialog opens means stdout holds no "dialog" at all.
            EXPECT_EQ(run.out.find("dialog"), std::string::npos) << name << ": no dialog opened";
            EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example) << name;
            EXPECT_EQ(m_scratch.files(),
                      (std::vector<std::string>{"plotter.json", "run", "script.json"}))
                << name << ": nothing is left beside it";
        }
    }
}

} // namespace
