/*
 * Parses the configure script's JSON into a Configure_Script and checks each member as it is read.
 * script_of checks the format and the top-level members, then reads each dialog entry through
 * dialog_of, and dialog_of reads each of its steps through step_of. The optional message box and
 * file dialog lists go through list_of, using answer_of and path_of. Every check fails through the
 * Value at fault, so the error names that place in the script. read_configure_script reads the
 * file with a size cap and passes its text to parse_configure_script.
 */
#include "configure_script.h"

#include "win32/utf8.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <limits>
#include <string_view>

namespace plothost {

namespace {

using odrjson::Value;

// Cap on the script file's size, 1 MiB, passed to read_input_file.
constexpr std::size_t largest_file = 1024u * 1024u;
// Stands for no upper limit on an array's element count.
constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();
// Bounds for values read from the script: control ids 1..0xFFFF, list indices 0..0x7FFF, and
// slider positions in -1,000,000..1,000,000.
constexpr int largest_control_id = 0xFFFF;
constexpr int largest_list_index = 0x7FFF;
constexpr int largest_slide_distance = 1'000'000;

struct Named_Step {
    std::string_view name;
    Step_Kind kind;
};
// Maps each "action" text to its step kind; names_of lists them in this order in the error for an
// unknown action.
constexpr std::array step_names{
    Named_Step{"click", Step_Kind::click},   Named_Step{"check", Step_Kind::check},
    Named_Step{"select", Step_Kind::select}, Named_Step{"pick", Step_Kind::pick},
    Named_Step{"type", Step_Kind::type},     Named_Step{"replace", Step_Kind::replace},
    Named_Step{"slide", Step_Kind::slide},   Named_Step{"help", Step_Kind::help},
    Named_Step{"ok", Step_Kind::ok},         Named_Step{"cancel", Step_Kind::cancel},
};

struct Named_Button {
    std::string_view name;
    int button;
};
// The button names a "message_boxes" entry may use, mapped to the Win32 dialog result ids.
constexpr std::array button_names{
    Named_Button{"ok", IDOK},
    Named_Button{"cancel", IDCANCEL},
    Named_Button{"yes", IDYES},
    Named_Button{"no", IDNO},
    Named_Button{"abort", IDABORT},
    Named_Button{"retry", IDRETRY},
    Named_Button{"ignore", IDIGNORE},
    Named_Button{"try_again", IDTRYAGAIN},
    Named_Button{"continue", IDCONTINUE},
};

// Joins the names, each quoted and comma-separated: {"ok", "cancel"} gives "ok", "cancel" with
// each name in double quotes.
template <class Table> std::string names_of(const Table& table) {
    std::string text;
    for (const auto& entry : table)
        text += (text.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
    return text;
}

// The lower bound of 1 rejects zero and negative ids.
int control_of(const Value& step) {
    return static_cast<int>(step.member("control").integer(1, largest_control_id));
}

// "index" or "text", one of them.
void entry_of(const Value& step, Script_Step& parsed) {
    step.expect_members({"action", "control", "index", "text"});
    const auto index = step.optional_member("index");
    const auto text = step.optional_member("text");
    // A step that gives both members, or neither, fails here: the two has_value results are then
    // equal.
    if (index.has_value() == text.has_value())
        step.fail("give the entry by \"index\" or by \"text\", one of them");
    // An index fills value and leaves text empty; a text fills text, and value keeps its default
    // of 0.
    if (index)
        parsed.value = static_cast<int>(index->integer(0, largest_list_index));
    else
        parsed.text = text->wide_text();
}

Script_Step step_of(const Value& step) {
    Script_Step parsed;
    // Kept so that later faults in a step can name it by its place in the script.
    parsed.place = step.place();
    const std::string& action = step.member("action").text();
    const auto named = std::find_if(step_names.begin(), step_names.end(),
                                    [&](const Named_Step& entry) { return entry.name == action; });
    // An unknown action fails on the "action" member itself and lists every valid name.
    if (named == step_names.end())
        step.member("action").fail("unknown action \"" + action + "\"; the actions are " +
                                   names_of(step_names));
    parsed.kind = named->kind;
    // Each kind allows only its own members; select and pick check theirs in entry_of.
    switch (parsed.kind) {
    case Step_Kind::click:
        step.expect_members({"action", "control"});
        parsed.control = control_of(step);
        break;
    case Step_Kind::check:
        step.expect_members({"action", "control", "checked"});
        parsed.control = control_of(step);
        parsed.value = step.member("checked").boolean() ? 1 : 0;
        break;
    case Step_Kind::select:
    case Step_Kind::pick:
        entry_of(step, parsed);
        parsed.control = control_of(step);
        break;
    case Step_Kind::type:
    case Step_Kind::replace:
        step.expect_members({"action", "control", "text"});
        parsed.control = control_of(step);
        parsed.text = step.member("text").wide_text();
        break;
    case Step_Kind::slide:
        step.expect_members({"action", "control", "position"});
        parsed.control = control_of(step);
        parsed.value = static_cast<int>(
            step.member("position").integer(-largest_slide_distance, largest_slide_distance));
        break;
    case Step_Kind::ok:
        step.expect_members({"action"});
        // ok presses button 1, so it stores IDOK as its control; help and cancel keep control 0.
        parsed.control = IDOK;
        break;
    case Step_Kind::help:
    case Step_Kind::cancel:
        step.expect_members({"action"});
        break;
    }
    return parsed;
}

Dialog_Entry dialog_of(const Value& entry) {
    entry.expect_members({"dialog", "steps"});
    Dialog_Entry dialog;
    dialog.place = entry.place();
    dialog.caption = entry.member("dialog").wide_text();
    const Value steps = entry.member("steps");
    // An empty steps array fails, because each entry must close its dialog with its last step.
    const std::size_t count =
        steps.elements(1, unlimited, "expected an array of one or more steps");
    for (std::size_t i = 0; i < count; ++i)
        dialog.steps.push_back(step_of(steps[i]));
    return dialog;
}

Message_Box_Answer answer_of(const Value& answer) {
    const std::string& name = answer.text();
    const auto named = std::find_if(button_names.begin(), button_names.end(),
                                    [&](const Named_Button& entry) { return entry.name == name; });
    if (named == button_names.end())
        answer.fail("unknown button \"" + name + "\"; the buttons are " + names_of(button_names));
    return {answer.place(), named->button};
}

// The path as a file dialog gives it: whole, from the root.
File_Dialog_Answer path_of(const Value& answer) {
    // JSON null means the dialog is cancelled, so the answer has no path.
    if (answer.json().is_null())
        return {answer.place(), std::nullopt};
    const std::string& path = answer.text();
    if (path.empty())
        answer.fail("expected a path, or null to cancel the dialog");
    std::error_code error;
    // A relative path is resolved against the current folder. lexically_normal then drops "." and
    // ".." parts: "exports/../a.px_" run in C:\work becomes C:\work\a.px_.
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    if (error)
        answer.fail("cannot make the path absolute: " + error.message());
    const std::string whole = full.lexically_normal().string();
    // The length is counted in UTF-16 units and must stay below MAX_PATH (260), which leaves room
    // for the terminator: at most 259 characters.
    if (win32::utf8_to_utf16(whole).size() >= MAX_PATH)
        answer.fail("the path " + whole + " is longer than a file dialog takes (" +
                    std::to_string(MAX_PATH - 1) + " characters)");
    return {answer.place(), whole};
}

template <class Item, class Read>
std::vector<Item> list_of(const Value& root, std::string_view name, const std::string& expected,
                          Read read) {
    std::vector<Item> items;
    const auto list = root.optional_member(name);
    // A missing list gives an empty vector. A list that is given may also be empty, since its
    // minimum is 0.
    if (!list)
        return items;
    const std::size_t count = list->elements(0, unlimited, expected);
    for (std::size_t i = 0; i < count; ++i)
        items.push_back(read((*list)[i]));
    return items;
}

Configure_Script script_of(const Value& root) {
    check_format(root, configure_script_format);
    // Any top-level member outside these five fails.
    root.expect_members({"format", "version", "dialogs", "message_boxes", "file_dialogs"});
    Configure_Script script;
    const Value dialogs = root.member("dialogs");
    // "dialogs" is required and must hold at least one entry.
    const std::size_t count =
        dialogs.elements(1, unlimited, "expected an array of one or more dialogs");
    for (std::size_t i = 0; i < count; ++i)
        script.dialogs.push_back(dialog_of(dialogs[i]));
    script.message_boxes = list_of<Message_Box_Answer>(root, "message_boxes",
                                                       "expected an array of buttons", answer_of);
    script.file_dialogs = list_of<File_Dialog_Answer>(
        root, "file_dialogs", "expected an array of paths (or null)", path_of);
    return script;
}

} // namespace

Configure_Script parse_configure_script(std::string_view text) {
    // script_of does the checking; read_input applies it to the text.
    return read_input(text, script_of);
}

Configure_Script read_configure_script(const std::string& path) {
    return parse_configure_script(read_input_file(path, largest_file));
}

} // namespace plothost
