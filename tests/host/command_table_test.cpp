// The command table: arguments parsed by it, and the usage and help made
// from it.
#include "command_line.h"
#include "exit_statuses.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using plothost::Command_Arguments;
using plothost::Usage_Error;

// A misnamed command throws instead of dereferencing null, so a typo in a test fails loudly.
const plothost::Command& command(std::string_view name) {
    const plothost::Command* found = plothost::find_command(plothost::plothost_commands(), name);
    if (found == nullptr)
        throw std::logic_error("no command " + std::string(name));
    return *found;
}

Command_Arguments parse(std::string_view name, const std::vector<std::string>& arguments) {
    return plothost::parse_arguments(command(name), arguments);
}

// Returns the Usage_Error's text, or "(accepted)" when parsing succeeds; other exceptions reach
// the test.
std::string usage_error(std::string_view name, const std::vector<std::string>& arguments) {
    try {
        parse(name, arguments);
    } catch (const Usage_Error& error) {
        return error.what();
    }
    return "(accepted)";
}

TEST(CommandTable, OptionValuesAttachedOrSeparate) {
    // Values are either attached with '=' or taken from the next argument. Only the first '='
    // splits, so --preview keeps "x=y.png".
    const Command_Arguments parsed =
        parse("plot", {"--output=a.pwg", "d.json", "--config", "c.json", "--preview=x=y.png"});
    EXPECT_EQ(parsed.operands, std::vector<std::string>{"d.json"});
    const std::vector<std::pair<std::string_view, std::string>> options = {
        {"--output", "a.pwg"}, {"--config", "c.json"}, {"--preview", "x=y.png"}};
    // Options keep the order they were given in, as name and value pairs apart from the operands.
    EXPECT_EQ(parsed.options, options);
}

TEST(CommandTable, OperandsThatLookLikeOptions) {
    // "-" is an operand; after "--" everything is.
    EXPECT_EQ(parse("preview", {"-", "--", "--odd.pwg", "-h"}).operands,
              (std::vector<std::string>{"-", "--odd.pwg", "-h"}));
    // "--" ends the search for help, yet -h after an unknown option still asks for it.
    EXPECT_FALSE(plothost::asks_for_help(std::vector<std::string>{"a", "--", "--help"}));
    EXPECT_TRUE(plothost::asks_for_help(std::vector<std::string>{"a", "--bogus", "-h"}));
}

TEST(CommandTable, UsageErrors) {
    const struct {
        const char* command;
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {"plot", {"d.json", "--bogus", "x"}, "unknown option '--bogus'"},
        {"plot", {"d.json", "--bogus=x"}, "unknown option '--bogus'"},
        {"plot", {"-x"}, "unknown option '-x'"},
        {"check", {"d.json", "--output", "a"}, "unknown option '--output'"},
        {"check", {"d.json", "--config"}, "--config needs a value (CONFIGURATION)"},
        {"check", {"d.json", "--config="}, "--config needs a value (CONFIGURATION)"},
        {"check", {"a.json", "b.json"}, "unexpected argument 'b.json'"},
        {"info", {"a.zdi", "b.zdi"}, "unexpected argument 'b.zdi'"},
        {"load", {"--driver", "a.zdi"}, "unknown option '--driver'"},
    };
    // Compares the whole message, so each wording, including the value name in parentheses, is
    // pinned.
    for (const auto& c : cases)
        EXPECT_EQ(usage_error(c.command, c.arguments), c.error) << c.command;
}

TEST(CommandTable, CommandsCheckTheirOptions) {
    // with_output picks plot, whose options include an output, or check, whose options do not.
    const auto plot_error = [](const std::vector<std::string>& arguments, bool with_output) {
        try {
            plothost::plot_options(parse(with_output ? "plot" : "check", arguments), with_output);
        } catch (const Usage_Error& error) {
            return std::string(error.what());
        }
        return std::string("(accepted)");
    };
    EXPECT_EQ(plot_error({"d.json", "--port", "p", "--output", "a"}, true),
              "give one of --output and --port, once");
    EXPECT_EQ(
        plot_error({"d.json", "--output", "a", "--preview-width=0", "--preview", "p.png"}, true),
        "--preview-width needs a width of 1 to 10000");
    // With "-" as the output the pages are on standard output, so any preview target is refused.
    for (const char* png : {"-", "look.png"})
        EXPECT_EQ(plot_error({"d.json", "--output", "-", "--preview", png}, true),
                  "--preview reads the pages back from their files; standard output leaves "
                  "none to read")
            << png;
    EXPECT_EQ(plot_error({"d.json", "--output", "a", "--cancel-at-poll", "x"}, true),
              "--cancel-at-poll needs a whole number of 1 or more");
    EXPECT_EQ(plot_error({}, false), "no plot description given");

    // --port makes a port target that carries the spool folder. The driver path comes back as a
    // UTF-16 string.
    const plothost::Plot_Options options =
        plothost::plot_options(parse("plot", {"d.json", "--port=lp0", "--spool", "s",
                                              "--cancel-at-poll=3", "--driver", "x.zdi"}),
                               true);
    ASSERT_TRUE(options.output);
    EXPECT_EQ(options.output->kind, plothost::Output_Target::Kind::port);
    EXPECT_EQ(options.output->spool_folder, "s");
    EXPECT_EQ(options.cancel_at_poll, 3);
    EXPECT_EQ(options.driver, u"x.zdi");

    // The last operand of preview is the PNG; the ones before it are the files to read.
    const plothost::Preview_Options preview =
        plothost::preview_options(parse("preview", {"a.pwg", "b.pwg", "--width=10", "p.png"}));
    EXPECT_EQ(preview.output_files, (std::vector<std::string>{"a.pwg", "b.pwg"}));
    EXPECT_EQ(preview.png, "p.png");
    EXPECT_EQ(preview.width, 10);
}

// Every line of the usage and of each command's help within 80 columns;
// every listed option in its command's help, the test-only one in none.
TEST(CommandTable, HelpFitsAndListsNoTestOption) {
    std::vector<std::string> texts = {plothost::plothost_usage()};
    for (const plothost::Command& c : plothost::plothost_commands()) {
        const std::string help = plothost::command_help(c);
        texts.push_back(help);
        EXPECT_TRUE(help.starts_with("usage: plothost " + std::string(c.name) + ' ')) << help;
        // An option appears in the help, as its name followed by a space, exactly when it has help
        // text.
        for (const plothost::Option& option : c.options)
            EXPECT_EQ(help.find(std::string(option.name) + ' ') != std::string::npos,
                      !option.help.empty())
                << c.name << ' ' << option.name;
    }
    for (const std::string& text : texts) {
        // --cancel-at-poll appears in no help text, yet parsing still accepts it.
        EXPECT_EQ(text.find("cancel-at-poll"), std::string::npos);
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_EQ(usage_error("plot", {"d.json", "--cancel-at-poll", "2"}), "(accepted)");
}

// Every status, in the usage and in the help of configure, which gives
// them all.
TEST(CommandTable, UsageAndConfigureHelpListEveryExitStatus) {
    // Each status must start a line indented by two spaces and be followed by a space, in both the
    // usage and the help of configure.
    const plothost::Command* configure =
        plothost::find_command(plothost::plothost_commands(), "configure");
    ASSERT_NE(configure, nullptr);
    for (const std::string& text : {plothost::plothost_usage(), plothost::command_help(*configure)})
        for (const int status :
             {0, 1, plothost::usage_error_status, plothost::internal_error_status,
              plothost::configure_cancelled_status, plothost::hung_up_status,
              plothost::interrupted_status, plothost::terminated_status})
            EXPECT_NE(text.find("\n  " + std::to_string(status) + ' '), std::string::npos)
                << status << "\n"
                << text;
}

} // namespace
