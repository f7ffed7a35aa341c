// What plothost configure writes back: only the values that changed, in the
// text they were read with otherwise; nothing at all when the file cannot
// be written, and then the driver's working copy is left as it was too.
#include "configure_fixture.h"

#include "odrjson/json_document.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace e2e;

const std::string ok = R"({"action": "ok"})";

std::string ok_script() {
    return configure_script({dialog_entry(custom_properties, {ok})});
}

class ConfigureWriteBack : public Configure_Test {
  protected:
    fs::path working_copy() const { return temp_folder() / "velko4xx6xx.px_"; }

    // A valid working copy in another layout than the driver writes, which
    // every OK rewrites.
    std::string reshaped_working_copy() {
        make_working_copy();
        std::string text = read_file(working_copy());
        std::erase_if(text, [](char c) { return c == '\n' || c == ' '; });
        m_scratch.write("run/velko/velko4xx6xx.px_", text);
        return text;
    }

    // configure with every write to the configuration's staged file
    // failing, as on a full disk.
    Host_Run configure_on_full_disk(const std::string& script) const {
        const Preload full_disk(E2E_FAIL_WRITES_LIBRARY, "E2E_FAIL_WRITES_TO", "/.plotter.json.~");
        return configure(script);
    }
};

// The example in the writer's own layout, so that its bytes can be compared.
TEST_F(ConfigureWriteBack, UnchangedValuesKeepTheirTextAndDefaultsStayOut) {
    const odrjson::Json example = odrjson::parse(example_configuration());
    const std::string before = odrjson::file_text(example);
    m_scratch.write("plotter.json", before);
    const Host_Run run = configure(configure_script({dialog_entry(
        custom_properties, {R"({"action": "check", "control": 1001, "checked": true})", ok})}));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::string written = read_file(m_scratch.path("plotter.json"));
    const auto head = [](const std::string& text) {
        return text.substr(0, text.find("\"custom\""));
    };
    EXPECT_EQ(head(written), head(before)) << "bounds of 2.963333 and 360 dpi as they were";

    // The file's items keep their order; every item it gained or changed
    // is a printed line.
    const odrjson::Json& items = example["custom"];
    const odrjson::Json after = odrjson::parse(written)["custom"];
    ASSERT_GE(after.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        EXPECT_EQ(after[i]["key"], items[i]["key"]);
    for (std::size_t i = 0; i < after.size(); ++i) {
        const std::string line = after[i]["key"].get<std::string>() + ": ";
        if (i >= items.size() || after[i] != items[i]) {
            EXPECT_NE(run.out.find(line), std::string::npos) << line << "changed unprinted";
        }
    }
    EXPECT_LT(after.size(), 20u) << "the driver's defaults stay out of the file";
}

TEST_F(ConfigureWriteBack, FolderThatCannotTakeTheFileIsRefusedBeforeTheDialog) {
    const Host_Run run = configure(ok_script(), "missing/plotter.json");
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("plothost: missing/plotter.json: cannot write it: no new file can be "
                           "made beside it: No such file or directory; nothing was changed"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.out.find("dialog"), std::string::npos) << "no dialog opened\n" << run.out;
    EXPECT_FALSE(fs::exists(working_copy()));
    EXPECT_FALSE(fs::exists(m_scratch.path("missing")));
}

TEST_F(ConfigureWriteBack, WriteFailingAfterOkLeavesBothFilesAsTheyWere) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    const std::string working = reshaped_working_copy();
    const Host_Run run = configure_on_full_disk(configure_script({dialog_entry(
        custom_properties, {R"({"action": "check", "control": 1001, "checked": true})", ok})}));
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.out.find("RASTER_ChangeColor: false -> true"), std::string::npos) << run.out;
    EXPECT_NE(run.err.find("plothost: plotter.json: cannot write it: "), std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find(working_copy().string() +
                           ": the driver's working copy is back as it was before the dialog"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example);
    EXPECT_EQ(read_file(working_copy()), working);
    EXPECT_EQ(m_scratch.files(), (std::vector<std::string>{"plotter.json", "run", "script.json"}));
}

TEST_F(ConfigureWriteBack, WorkingCopyTheDialogMadeGoesAgainWhenTheWriteFails) {
    m_scratch.write("plotter.json", example_configuration());
    const Host_Run run = configure_on_full_disk(ok_script());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("the driver's working copy is removed again"), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(working_copy()));
}

} // namespace
