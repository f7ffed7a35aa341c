/*
 * Reads a stored plotter configuration from a file, checks it against the loaded driver, and
 * writes an edited one back through a staged file. parse_configuration checks the format and keeps
 * both the parsed values and the JSON document. read_configuration and read_existing_configuration
 * add the path to any input error. check_configuration_of_driver tests custom items, media and
 * resolution-colour-memory against the driver, turning an odrjson::Error into a Host_Error.
 * Configuration_Writer makes its staged file when constructed, so a path that cannot be written is
 * refused before any edit.
 */
#include "configuration_file.h"

#include "dialog_report.h"
#include "host_error.h"
#include "json_input.h"
#include "plot_description.h"
#include "printer_model.h"

#include "custom_property_keys.h"

#include "win32/utf8.h"

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace plothost {

namespace {

std::string quoted(const ZT_String& text) {
    return quoted_text(text.view());
}

const char* type_name(ZT_Custom_Data_Type type) {
    switch (type) {
    case ZT_Custom_Data_Type::Long:
        return "long";
    case ZT_Custom_Data_Type::Boolean:
        return "boolean";
    case ZT_Custom_Data_Type::String:
        break;
    }
    return "string";
}

// Each custom item of the file, found by key among the driver's: one the
// driver does not have, or has of another kind, is refused at its member.
void check_custom_values(const ZT_Stored_Plotter_Configuration& configuration,
                         const odrjson::Value& custom,
                         const ZT_Stored_Plotter_Configuration& defaults) {
    // Values are paired with the JSON items by index, so the order of custom_values must match the
    // file's custom array for each failure to name the right member.
    for (std::size_t index = 0; index < configuration.custom_values.size(); ++index) {
        const ZT_Stored_Custom_Value& value = configuration.custom_values[index];
        const odrjson::Value item = custom[index];
        const ZT_Stored_Custom_Value* known = defaults.find_custom_value(value.key);
        // Each fail is relied on to leave the function, since the next check dereferences known.
        if (known == nullptr)
            item.member("key").fail("the driver has no custom item " + quoted(value.key));
        if (known->type != value.type)
            item.member("type").fail("the custom item " + quoted(value.key) + " is a " +
                                     type_name(value.type) + " item; the driver's is a " +
                                     type_name(known->type) + " item");
        // Device_ID holds a number, so a known key alone is not enough: is_printer_model checks
        // that the number is one of this driver's models.
        if (value.key.view() == custom_key::Device_ID && !is_printer_model(value.long_value))
            item.member("value").fail("Device_ID " + std::to_string(value.long_value) +
                                      " is no printer model of this driver");
    }
}

void check_media(const ZT_Stored_Plotter_Configuration& configuration, const odrjson::Value& place,
                 const ZT_Plotter_Capabilities& capabilities) {
    const auto media = capabilities.get_media_capabilities();
    // A driver with no media capabilities is refused at source, and that refusal is what lets the
    // size lookup use media.
    if (!media || !media->offers_media_source(configuration.media_source))
        place.member("source").fail("the driver offers no media source " +
                                    quoted(configuration.media_source));
    if (!media->find_media_size(configuration.media_size))
        place.member("size").fail("the driver offers no media size " +
                                  quoted(configuration.media_size));
    // The driver takes any number; as many as a plot description may ask for.
    place.member("copies").integer(1, largest_copy_count);
}

void check_res_color_mem(const ZT_Stored_Plotter_Configuration& configuration,
                         const odrjson::Value& place, const ZT_Plotter_Capabilities& capabilities) {
    const auto modes = capabilities.get_res_color_mem_capabilities();
    // Without resolution-colour-memory capabilities, entry stays null and the file is refused at
    // entry.
    const ZT_ResColorMem_Entry* entry =
        modes ? modes->find_entry(configuration.res_color_mem_entry) : nullptr;
    if (!entry)
        place.member("entry").fail("the driver offers no resolution-colour-memory entry " +
                                   quoted(configuration.res_color_mem_entry));
    // The resolution is looked up only within the chosen entry, so a resolution that only another
    // entry offers still fails.
    if (!entry->get_resolution(configuration.res_color_mem_resolution))
        place.member("resolution")
            .fail("the entry " + quoted(entry->key) + " has no resolution " +
                  std::to_string(configuration.res_color_mem_resolution));
}

// 16 MiB, passed to read_input_file as the largest file it reads.
constexpr std::size_t largest_file = 16 * 1024 * 1024;

// Why no staged file could be made for the target, in the system's words.
std::string refusal_of(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    // The error_code overload keeps a failing status from throwing; a missing path fails exists
    // and goes straight to the folder checks.
    const fs::file_status status = fs::status(path, error);
    if (fs::exists(status) && !fs::is_regular_file(status))
        return "it is not a regular file";
    // errno from access is turned into the reason straight away.
    if (fs::exists(status) && ::access(path.c_str(), W_OK) != 0)
        return "it may not be replaced: " + errno_reason(errno);
    const fs::path parent = fs::path(path).parent_path();
    // A bare name such as config.json has an empty parent, so the current folder is checked.
    const std::string folder = parent.empty() ? "." : parent.string();
    // Making a new file needs the folder both writable and searchable, hence W_OK | X_OK.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "no new file can be made beside it: " + errno_reason(errno);
    return "no new file can be made beside it";
}

} // namespace

Configuration_File parse_configuration(std::string_view text) {
    return read_input(text, [](const odrjson::Value& root) {
        // The format is checked before from_json builds the values; root.json() keeps the document
        // that a revision later edits.
        check_format(root, plotter_configuration_format);
        return Configuration_File{ZT_Stored_Plotter_Configuration::from_json(root), root.json()};
    });
}

Configuration_File read_configuration(const std::string& path) {
    try {
        return parse_configuration(read_input_file(path, largest_file));
    } catch (const Input_Error& error) {
        // The error text gains the path, giving the PATH: PLACE: REASON form.
        throw Host_Error(input_error_text(path, error));
    }
}

std::optional<Configuration_File> read_existing_configuration(const std::string& path) {
    struct stat status {};
    // lstat does not follow a final symbolic link, so only a missing name counts as absent; errno
    // is saved before any other call can change it.
    if (::lstat(path.c_str(), &status) != 0) {
        const int error = errno;
        if (error == ENOENT)
            return std::nullopt;
        throw File_Error(path, "cannot examine it", errno_reason(error));
    }
    return read_configuration(path);
}

void check_configuration_of_driver(const Configuration_File& file, const std::string& path,
                                   const Driver_Session& session) {
    try {
        const odrjson::Value root(file.document);
        // The checks stop at the first failure, in this order: custom items, then media, then
        // resolution-colour-memory.
        check_custom_values(file.values, root.member("custom"), session.default_configuration());
        check_media(file.values, root.member("media"), session.capabilities());
        check_res_color_mem(file.values, root.member("res_color_mem"), session.capabilities());
    } catch (const odrjson::Error& error) {
        // The odrjson place and text are rewrapped as Input_Error so they share the path
        // formatting of read errors.
        throw Host_Error(input_error_text(path, Input_Error(error.place(), error.what())));
    }
}

Configuration_File read_configuration_of_driver(const std::string& path,
                                                const Driver_Session& session) {
    Configuration_File file = read_configuration(path);
    check_configuration_of_driver(file, path, session);
    return file;
}

Configuration_Writer::Configuration_Writer(std::string path)
    : m_path(std::move(path)), m_staged(Staged_File::create(m_path, false)) {
    // A staged file that cannot be made is explained by refusal_of; nothing on disk has changed
    // yet.
    if (!m_staged)
        throw File_Error(m_path, "cannot write it", refusal_of(m_path) + "; nothing was changed");
}

void Configuration_Writer::write(const std::string& text) {
    // Moving the staged file out releases it when write returns or throws, whatever the result.
    const std::unique_ptr<Staged_File> staged = std::move(m_staged);
    // A short write and a failed keep both report staged->failure(), and the target keeps what it
    // held.
    if (staged->write(text.data(), text.size()) != text.size() || !staged->keep())
        throw File_Error(m_path, "cannot write it", staged->failure() + "; it is unchanged");
}

} // namespace plothost
