#include "configuration_file.h"

#include "dialog_report.h"
#include "staged_file.h"

#include "win32/utf8.h"

#include <filesystem>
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

void check_custom_values(const ZT_Stored_Plotter_Configuration& configuration,
                         const ZT_Stored_Plotter_Configuration& defaults) {
    for (const ZT_Stored_Custom_Value& value : configuration.custom_values) {
        const ZT_Stored_Custom_Value* known = defaults.find_custom_value(value.key);
        if (known == nullptr)
            throw Host_Error("the driver has no custom item " + quoted(value.key));
        if (known->type != value.type)
            throw Host_Error("the custom item " + quoted(value.key) + " is a " +
                             type_name(value.type) + " item; the driver's is a " +
                             type_name(known->type) + " item");
    }
}

void check_media(const ZT_Stored_Plotter_Configuration& configuration,
                 const ZT_Plotter_Capabilities& capabilities) {
    const auto media = capabilities.get_media_capabilities();
    if (!media || !media->offers_media_source(configuration.media_source))
        throw Host_Error("the driver offers no media source " + quoted(configuration.media_source));
    if (!media->find_media_size(configuration.media_size))
        throw Host_Error("the driver offers no media size " + quoted(configuration.media_size));
}

void check_res_color_mem(const ZT_Stored_Plotter_Configuration& configuration,
                         const ZT_Plotter_Capabilities& capabilities) {
    const auto modes = capabilities.get_res_color_mem_capabilities();
    const ZT_ResColorMem_Entry* entry =
        modes ? modes->find_entry(configuration.res_color_mem_entry) : nullptr;
    if (!entry)
        throw Host_Error("the driver offers no resolution-colour-memory entry " +
                         quoted(configuration.res_color_mem_entry));
    if (!entry->get_resolution(configuration.res_color_mem_resolution))
        throw Host_Error("the entry " + quoted(entry->key) + " has no resolution " +
                         std::to_string(configuration.res_color_mem_resolution));
}

// Why no staged file could be made for the target.
std::string refusal_of(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return "it is not a regular file";
    if (std::filesystem::exists(status) && ::access(path.c_str(), W_OK) != 0)
        return "it is read-only";
    return "no new file can be made in its folder";
}

} // namespace

std::optional<ZT_Stored_Plotter_Configuration>
load_existing_configuration(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return std::nullopt;
    return ZT_Stored_Plotter_Configuration::load(ZT_String(win32::utf8_to_utf16(path)));
}

void check_configuration_of_driver(const ZT_Stored_Plotter_Configuration& configuration,
                                   const Driver_Session& session) {
    check_custom_values(configuration, session.default_configuration());
    check_media(configuration, session.capabilities());
    check_res_color_mem(configuration, session.capabilities());
}

void write_configuration(const std::string& path,
                         const ZT_Stored_Plotter_Configuration& configuration) {
    const std::string text = configuration.text();
    const std::unique_ptr<Staged_File> staged = Staged_File::create(path, false);
    if (!staged)
        throw Host_Error("cannot write " + path + ": " + refusal_of(path) + "; it is unchanged");
    if (staged->write(text.data(), text.size()) != text.size())
        throw Host_Error("cannot write " + path +
                         ": the new file beside it took fewer bytes than were written; it is "
                         "unchanged");
    if (!staged->keep())
        throw Host_Error("cannot write " + path +
                         ": the new file could not be renamed over it; it is unchanged");
}

} // namespace plothost
