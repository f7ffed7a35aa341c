// Every rewrite of the Advanced Definitions files (the opening's defaults,
// OK, Import, Export) under a full disk or a kill at each write, rename and
// close: afterwards each file is its old or its new content, whole. And a
// working copy rewritten by another process is only ever read whole.
#include "custom_settings_fixture.h"
#include "definition_samples.h"

#include "custom_property_keys.h"
#include "ui_state.h"

#include "win32/testing.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

namespace {

using namespace ui_testing;
using win32::testing::FileStep;

// One rewrite: what is there before, and the dialog run that rewrites
// `target`, arming `fault` right before the rewrite starts.
struct Rewrite {
    const char* name;
    const char* target; // under the test's folder
    std::function<void(Custom_Settings_Test&)> prepare;
    std::function<void(Custom_Settings_Test&, const std::function<void()>& fault)> run;
    bool tells_failure; // a failed rewrite is told in a message box
};

class Working_Copy_Rewrites : public Custom_Settings_Test {
  protected:
    std::string contents(const char* target) const { return folder_.contents(target); }
    std::vector<std::string> names_beside(const char* target) const {
        std::vector<std::string> names;
        const auto folder = std::filesystem::path(folder_.host(target)).parent_path();
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }
    void put(const char* name, const std::string& bytes) {
        std::filesystem::create_directories(
            std::filesystem::path(folder_.host(name)).parent_path());
        folder_.put(name, bytes);
    }
    // The automation's step that arms the fault, then the given steps.
    automation::Script armed(const std::function<void()>& fault, automation::Script steps) {
        steps.insert(steps.begin(), automation::inspect([fault](HWND) { fault(); }));
        return steps;
    }

    std::vector<Rewrite> rewrites();

    // The target before the rewrite, and after one without a fault.
    std::pair<std::string, std::string> clean_run(const Rewrite& rewrite) {
        start_over();
        rewrite.prepare(*this);
        std::string before = contents(rewrite.target);
        rewrite.run(*this, [] {});
        return {std::move(before), contents(rewrite.target)};
    }
};

std::vector<Rewrite> Working_Copy_Rewrites::rewrites() {
    const auto working = [](Custom_Settings_Test& test, const std::string& bytes) {
        static_cast<Working_Copy_Rewrites&>(test).put_working_copy(bytes);
    };
    return {
        {"the opening's defaults over an incorrect copy", "velko/velko4xx6xx.px_",
         [working](Custom_Settings_Test& test) {
             working(test, replaced(default_document(), "<gap>0</gap>", "", "<paper07>"));
         },
         [](Custom_Settings_Test& test, const std::function<void()>& fault) {
             fault();
             static_cast<Working_Copy_Rewrites&>(test).run_modal({automation::click(IDCANCEL)});
         },
         false},
        {"OK", "velko/velko4xx6xx.px_",
         [working](Custom_Settings_Test& test) { working(test, reshaped_document()); },
         [](Custom_Settings_Test& test, const std::function<void()>& fault) {
             auto& self = static_cast<Working_Copy_Rewrites&>(test);
             self.run_modal(self.armed(fault, {automation::click(IDOK)}));
         },
         true},
        {"Import", "velko/velko4xx6xx.px_",
         [working](Custom_Settings_Test& test) {
             working(test, canonical_sample_document());
             static_cast<Working_Copy_Rewrites&>(test).put("in/velko4xx6xx.px_",
                                                           reshaped_document());
         },
         [this](Custom_Settings_Test& test, const std::function<void()>& fault) {
             auto& self = static_cast<Working_Copy_Rewrites&>(test);
             automation::queue_file_dialog(folder_.file("in/velko4xx6xx.px_"));
             self.run_modal(
                 self.armed(fault, {automation::click(IDC_IMPORT), automation::click(IDCANCEL)}));
         },
         true},
        {"Export", "out/velko4xx6xx.px_",
         [working](Custom_Settings_Test& test) {
             working(test, canonical_sample_document());
             static_cast<Working_Copy_Rewrites&>(test).put("out/velko4xx6xx.px_",
                                                           "an earlier export");
             DetailSettings.export_allowed = 1;
         },
         [this](Custom_Settings_Test& test, const std::function<void()>& fault) {
             auto& self = static_cast<Working_Copy_Rewrites&>(test);
             automation::queue_file_dialog(folder_.file("out/typed.px_"));
             self.run_modal(
                 self.armed(fault, {automation::click(IDC_EXPORT), automation::click(IDCANCEL)}));
         },
         true},
    };
}

// A full disk after N bytes: the old file stays whole, nothing is left
// beside it, and the user is told (the opening's defaults excepted).
TEST_F(Working_Copy_Rewrites, FullDiskKeepsTheOldFile) {
    for (const Rewrite& rewrite : rewrites()) {
        const auto [old_bytes, new_bytes] = clean_run(rewrite);
        ASSERT_NE(new_bytes, old_bytes) << rewrite.name;
        for (const DWORD n : {DWORD{0}, DWORD{1}, static_cast<DWORD>(new_bytes.size() / 2),
                              static_cast<DWORD>(new_bytes.size() - 1)}) {
            SCOPED_TRACE(std::string(rewrite.name) + ", disk full after " + std::to_string(n));
            start_over();
            rewrite.prepare(*this);
            const std::size_t boxes = automation::message_boxes_shown().size();
            rewrite.run(*this, [n] { win32::testing::fail_write_at(1, ERROR_DISK_FULL, n); });
            win32::testing::reset();
            EXPECT_EQ(contents(rewrite.target), old_bytes);
            EXPECT_EQ(names_beside(rewrite.target), std::vector<std::string>{"velko4xx6xx.px_"});
            const auto& shown = automation::message_boxes_shown();
            if (rewrite.tells_failure) {
                ASSERT_EQ(shown.size(), boxes + 1);
                EXPECT_NE(shown.back().text.find(u"No space left on device"), std::u16string::npos);
            } else {
                EXPECT_LE(shown.size(), boxes + 1) << "at most the opening's own message";
            }
        }
    }
}

// Killed at any write, rename or close of the rewrite, the file is its old
// content or its new one.
TEST_F(Working_Copy_Rewrites, KillAtAnyStepLeavesTheOldOrTheNewFile) {
    struct Point {
        FileStep step;
        unsigned call;
        DWORD bytes_before;
        bool keeps_old; // the kill comes before the rename for sure
    };
    const Point points[] = {
        {FileStep::write, 1, 0, true},    {FileStep::write, 1, 1, true},
        {FileStep::write, 1, 5000, true}, {FileStep::rename, 1, 0, true},
        {FileStep::close, 1, 0, true},    {FileStep::close, 2, 0, false},
        {FileStep::close, 3, 0, false},
    };
    for (const Rewrite& rewrite : rewrites()) {
        const auto [old_bytes, new_bytes] = clean_run(rewrite);
        for (const Point& point : points) {
            SCOPED_TRACE(std::string(rewrite.name) + ", kill at step " +
                         std::to_string(static_cast<int>(point.step)) + " call " +
                         std::to_string(point.call) + " after " +
                         std::to_string(point.bytes_before) + " bytes");
            start_over();
            rewrite.prepare(*this);
            const bool killed = win32::testing::killed_in_child([&] {
                rewrite.run(*this, [&point] {
                    win32::testing::kill_at(point.step, point.call, point.bytes_before);
                });
            });
            const std::string after = contents(rewrite.target);
            EXPECT_TRUE(after == old_bytes || after == new_bytes);
            if (point.keeps_old) {
                EXPECT_TRUE(killed);
                EXPECT_EQ(after, old_bytes);
            }
        }
    }
}

// One process presses OK again and again while another opens the dialog:
// every opening reads one of the documents OK writes, whole, and shows no
// message.
TEST_F(Working_Copy_Rewrites, AnotherProcessRewritingIsOnlySeenWhole) {
    set_offered(custom_key::GammaMode_360, 0);
    std::set<std::string> written;
    for (const int gamma : {0, 1}) {
        run_modal({automation::select(IDC_GAMMA, gamma), automation::click(IDOK)});
        written.insert(working_copy());
    }
    ASSERT_EQ(written.size(), 2u);
    ASSERT_EQ(written.count(default_document()), 0u);

    const pid_t writer = fork();
    if (writer == 0) {
        for (int round = 0; round < 150; ++round)
            run_modal({automation::select(IDC_GAMMA, round % 2), automation::click(IDOK)});
        _exit(0);
    }
    ASSERT_GT(writer, 0);
    int openings = 0;
    int status = 0;
    pid_t ended = 0;
    do {
        const std::size_t boxes = automation::message_boxes_shown().size();
        open_dialog();
        ++openings;
        EXPECT_EQ(automation::message_boxes_shown().size(), boxes) << "opening " << openings;
        EXPECT_EQ(written.count(DefinitionText), 1u) << "opening " << openings;
        ended = waitpid(writer, &status, WNOHANG);
    } while (ended == 0 || (ended < 0 && errno == EINTR));
    EXPECT_EQ(ended, writer);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_GT(openings, 10) << "the two ran side by side";
}

} // namespace
