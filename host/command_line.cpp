#include "command_line.h"

#include "installation.h"
#include "png_preview.h"
#include "win32/utf8.h"

#include <charconv>

namespace plothost {

namespace {

// Walks the arguments, handing out option values.
class Arguments {
  public:
    explicit Arguments(const std::vector<std::string>& list) : m_list(list) {}

    bool done() const noexcept { return m_next == m_list.size(); }
    const std::string& next() { return m_list[m_next++]; }
    // The option's value; nothing when it is the last argument.
    std::optional<std::string> value() {
        if (done())
            return std::nullopt;
        return next();
    }

  private:
    const std::vector<std::string>& m_list;
    std::size_t m_next = 0;
};

std::optional<long long> whole_number(const std::string& text, long long lowest,
                                      long long highest) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

bool has_file_part(const std::string& path) {
    return !path.empty() && path.back() != '/';
}

} // namespace

std::optional<Plot_Options> parse_plot_options(const std::vector<std::string>& arguments,
                                               bool with_output, std::string& error) {
    Plot_Options options;
    options.preview_width = default_preview_width;
    std::optional<std::string> spool;
    std::optional<std::string> width;
    Arguments args(arguments);
    while (!args.done()) {
        const std::string& argument = args.next();
        const bool takes_value =
            argument == "--config" || argument == "--driver" ||
            (with_output && (argument == "--output" || argument == "--port" ||
                             argument == "--spool" || argument == "--preview" ||
                             argument == "--preview-width" || argument == "--cancel-at-poll"));
        if (!takes_value) {
            if (argument.starts_with("--") || !options.description.empty()) {
                error = "unexpected argument " + argument;
                return std::nullopt;
            }
            options.description = argument;
            continue;
        }
        const std::optional<std::string> value = args.value();
        if (!value || value->empty()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--config") {
            options.configuration = *value;
        } else if (argument == "--driver") {
            options.driver = win32::utf8_to_utf16(*value);
        } else if (argument == "--output" || argument == "--port") {
            if (options.output) {
                error = "give one of --output and --port, once";
                return std::nullopt;
            }
            if (argument == "--output" && !has_file_part(*value)) {
                error = "--output needs a file name, not a folder";
                return std::nullopt;
            }
            options.output = Output_Target{argument == "--output" ? Output_Target::Kind::file
                                                                  : Output_Target::Kind::port,
                                           *value,
                                           {}};
        } else if (argument == "--spool") {
            spool = *value;
        } else if (argument == "--preview") {
            options.preview = *value;
        } else if (argument == "--preview-width") {
            width = *value;
        } else {
            const auto polls = whole_number(*value, 1, 1'000'000'000'000LL);
            if (!polls) {
                error = "--cancel-at-poll needs a whole number of 1 or more";
                return std::nullopt;
            }
            options.cancel_at_poll = *polls;
        }
    }
    if (options.description.empty()) {
        error = "no plot description given";
        return std::nullopt;
    }
    if (with_output && !options.output) {
        error = "give --output FILE or --port PORT";
        return std::nullopt;
    }
    if (spool) {
        if (options.output->kind != Output_Target::Kind::port) {
            error = "--spool goes with --port";
            return std::nullopt;
        }
        options.output->spool_folder = *spool;
    }
    if (width) {
        const auto pixels = whole_number(*width, 1, largest_preview_width);
        if (!pixels || !options.preview) {
            error = "--preview-width needs --preview and a width of 1 to " +
                    std::to_string(largest_preview_width);
            return std::nullopt;
        }
        options.preview_width = static_cast<int>(*pixels);
    }
    if (options.driver.empty())
        options.driver = default_driver_path();
    return options;
}

std::optional<Configure_Options> parse_configure_options(const std::vector<std::string>& arguments,
                                                         std::string& error) {
    Configure_Options options;
    Arguments args(arguments);
    while (!args.done()) {
        const std::string& argument = args.next();
        if (argument != "--script" && argument != "--pictures" && argument != "--driver") {
            if (argument.starts_with("--") || !options.configuration.empty()) {
                error = "unexpected argument " + argument;
                return std::nullopt;
            }
            options.configuration = argument;
            continue;
        }
        const std::optional<std::string> value = args.value();
        if (!value || value->empty()) {
            error = argument + " needs a value";
            return std::nullopt;
        }
        if (argument == "--script")
            options.script = *value;
        else if (argument == "--pictures")
            options.pictures = *value;
        else
            options.driver = win32::utf8_to_utf16(*value);
    }
    if (options.configuration.empty()) {
        error = "no plotter configuration given";
        return std::nullopt;
    }
    if (options.driver.empty())
        options.driver = default_driver_path();
    return options;
}

std::optional<Preview_Options> parse_preview_options(const std::vector<std::string>& arguments,
                                                     std::string& error) {
    Preview_Options options;
    options.width = default_preview_width;
    Arguments args(arguments);
    std::vector<std::string> files;
    while (!args.done()) {
        const std::string& argument = args.next();
        if (argument == "--width") {
            const std::optional<std::string> value = args.value();
            const auto pixels =
                value ? whole_number(*value, 1, largest_preview_width) : std::nullopt;
            if (!pixels) {
                error = "--width needs a width of 1 to " + std::to_string(largest_preview_width);
                return std::nullopt;
            }
            options.width = static_cast<int>(*pixels);
        } else if (argument.starts_with("--")) {
            error = "unexpected argument " + argument;
            return std::nullopt;
        } else {
            files.push_back(argument);
        }
    }
    if (files.size() < 2) {
        error = "give the output file(s) and the PNG file";
        return std::nullopt;
    }
    options.png = files.back();
    files.pop_back();
    options.output_files = std::move(files);
    return options;
}

} // namespace plothost
