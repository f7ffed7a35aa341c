/*
 * Runs the info command. It reads an optional stored configuration, loads the driver and opens a
 * session on it. It then repeats the framework's configuration-time build of a definition to print
 * the meta capabilities, and finally prints media sizes and resolution-colour-memory entries from
 * the session's capabilities. Host_Error and ZT_Exception are caught and printed here with status
 * 1, while describe prints its own failures and returns 1.
 */
#include "info_command.h"

#include "configuration_file.h"
#include "driver_members.h"
#include "driver_session.h"
#include "error_report.h"
#include "host_error.h"
#include "loaded_driver.h"
#include "media_papers.h"
#include "pwg_media_name.h"
#include "win32/host_path.h"
#include "win32/utf8.h"

#include "odrin/exception.h"

#include <windows.h>

#include <cstdio>

namespace plothost {

namespace {

// Framework strings are UTF-16, and printf needs UTF-8.
std::string text(const ZT_String& value) {
    return win32::utf16_to_utf8(value.view());
}

void print_meta_capabilities(const ZT_Meta_Capabilities& meta) {
    std::printf("version:          %s\n", text(meta.get_version()).c_str());
    // The path is shown converted to a host path, not as the driver stores it.
    std::printf("driver path:      %s\n",
                win32::to_host_path(meta.get_driver_path().view()).c_str());
    std::printf("maker line:       \"%s\"\n", text(meta.get_description()).c_str());
    // Family and model are optional; a null pointer skips their lines, and only a model adds the
    // operating system and locale lines.
    if (const ZT_Smart_Pointer<ZT_Family> family = meta.get_family())
        std::printf("family:           %s | %s\n", text(family->get_descriptor()).c_str(),
                    text(family->get_info()).c_str());
    if (const ZT_Smart_Pointer<ZT_Model> model = meta.get_model()) {
        std::printf("model:            %s | %s\n", text(model->get_descriptor()).c_str(),
                    text(model->get_info()).c_str());
        std::printf("operating system: %s\n", text(model->get_os_text()).c_str());
        std::printf("locale:           %s\n", text(model->get_locale()).c_str());
    }
}

// Each size with the paper a plot of it asks for, as the printer data names
// it, and the media source that gives that paper.
void print_media_sizes(Driver_Session& session, const ZT_Media_Capabilities& media,
                       const ZT_Stored_Plotter_Configuration& configuration) {
    // A count line, then one row per size: name and description name padded into columns, then the
    // printable bounds with three decimals as x_min..x_max x y_min..y_max.
    std::printf("media sizes:      %zu\n", media.get_media_sizes().size());
    for (const ZT_Media_Size& size : media.get_media_sizes()) {
        const ZT_Media_Bounds& bounds = size.printable_bounds;
        std::printf("  %-40s %-22s %.3f..%.3f x %.3f..%.3f\n", text(size.name).c_str(),
                    text(size.description_name).c_str(), bounds.x_min, bounds.x_max, bounds.y_min,
                    bounds.y_max);
        // The paper is looked up among the given configuration's papers; an empty result prints
        // the "no paper" line instead.
        const std::optional<Media_Paper> paper =
            paper_for_media_size(session, std::u16string(size.name.view()), configuration);
        // The flag given to size_text is true when the paper is wider than tall, e.g. 420 by 297
        // mm.
        if (paper)
            std::printf("    %s (%s), from %s\n", paper->paper.name.c_str(),
                        pwg_media::size_text(paper->paper.name,
                                             paper->paper.width_mm > paper->paper.height_mm)
                            .c_str(),
                        win32::utf16_to_utf8(paper->source).c_str());
        else
            std::printf("    no paper of the configuration holds it\n");
    }
}

void print_res_color_mem_entries(const ZT_ResColorMem_Capabilities& modes) {
    std::printf("resolution-colour-memory entries: %zu\n", modes.get_entries().size());
    for (const ZT_ResColorMem_Entry& entry : modes.get_entries()) {
        // The colour system is cast to int for %d. Each resolution then follows as HxV with %g, so
        // 600 prints as 600 rather than 600.000000.
        std::printf("  %-30s colour system %d, colour value %d, dpi", text(entry.key).c_str(),
                    static_cast<int>(entry.get_color_system()), entry.get_color_value());
        for (const ZT_Resolution& resolution : entry.resolutions)
            std::printf(" %gx%g", resolution.horizontal, resolution.vertical);
        std::printf("\n");
    }
}

// The configuration-time sequence: a definition from the factory, then its
// description through the factory's loader.
int describe(const Driver_Members& members) {
    // describe builds its own factory, handler, definition and loader, so what it prints comes
    // from a fresh definition, not the one the session filled.
    const Driver_Class_Factory factory(members);
    if (factory.factory() == nullptr) {
        std::fprintf(stderr, "plothost: no memory for the class factory\n");
        return 1;
    }
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    if (!handler) {
        std::fprintf(stderr, "plothost: no memory for the error handler\n");
        return 1;
    }
    const ZT_Smart_Pointer<ZT_Plotter_Definition> definition(
        members.create_definition(factory.factory(), handler));
    const ZT_Smart_Pointer<ZT_Caps_Loader> loader(
        members.create_loader(factory.factory(), handler));
    // Both are required, because the loader fills the definition. Each failure here prints one
    // line and returns 1.
    if (!definition || !loader) {
        std::fprintf(stderr, "plothost: the driver could not create its definition or loader\n");
        return 1;
    }
    // Printed before the description is loaded, from the definition as the factory created it.
    if (const ZT_Smart_Pointer<ZT_Meta_Capabilities> meta = definition->get_meta_capabilities())
        print_meta_capabilities(*meta);

    // On failure, what the driver reported to the handler is printed before the host's own line.
    if (!members.load(loader.get(), definition, ZT_Caps_Loader::Replace_All)) {
        print_error_reports(*handler);
        std::fprintf(stderr, "plothost: the driver's description could not be loaded\n");
        return 1;
    }
    return 0;
}

// What a plot can ask for: media sizes and resolution-colour-memory entries.
void print_capabilities(Driver_Session& session,
                        const ZT_Stored_Plotter_Configuration& configuration) {
    // Each capability is printed only when the driver provides it.
    if (const ZT_Smart_Pointer<ZT_Media_Capabilities> media =
            session.capabilities().get_media_capabilities())
        print_media_sizes(session, *media, configuration);
    if (const ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> modes =
            session.capabilities().get_res_color_mem_capabilities())
        print_res_color_mem_entries(*modes);
}

} // namespace

int run_info_command(const std::u16string& driver_path,
                     const std::optional<std::string>& configuration) {
    try {
        // Read and checked against the driver before anything is told of it.
        const std::optional<Configuration_File> file =
            configuration ? std::optional(read_configuration(*configuration)) : std::nullopt;
        // Loaded until its errors are told: their headlines are its strings.
        const Loaded_Driver driver(driver_path);
        // ZT_Exception is caught inside the driver's scope, so print_error_record looks up
        // headlines while the module is still loaded. Host_Error reaches the outer catch after the
        // driver is released.
        try {
            const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
            if (!handler) {
                std::fprintf(stderr, "plothost: no memory for the error handler\n");
                return 1;
            }
            Driver_Session session(driver, driver_path, handler);
            if (file)
                check_configuration_of_driver(*file, *configuration, session);
            // The members are taken from the loaded module again, apart from the session, and a
            // non-zero status is returned unchanged.
            if (const int status = describe(driver_members_of(driver.module(), driver_path));
                status != 0)
                return status;
            // Papers come from the file's stored values when a file was given, else from the
            // capabilities' defaults.
            print_capabilities(session, file ? file->values : session.default_configuration());
            return 0;
        } catch (const ZT_Exception& error) {
            print_error_record(error);
        }
    } catch (const Host_Error& error) {
        print_host_error(error);
    }
    // Reached only after a caught error has been printed.
    return 1;
}

} // namespace plothost
