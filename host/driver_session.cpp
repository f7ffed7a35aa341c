/*
 * Loads a driver's description once and holds its definition for the run. The constructor resolves
 * the exports, builds the class factory, creates a definition and a loader, loads the description
 * with Replace_All, and checks for capabilities and a configuration; each failure throws
 * Host_Error. default_configuration and definition_for both work from that definition.
 * definition_for installs a validated copy of a stored configuration and attaches the page's
 * output details to the definition.
 */
#include "driver_session.h"

#include "error_report.h"
#include "win32/utf8.h"

#include "odrin/shoebox.h"

namespace plothost {

Driver_Session::Driver_Session(const Loaded_Driver& driver, const std::u16string& driver_path,
                               ZT_Smart_Pointer<ZT_Error_Handler> handler)
    : m_handler(std::move(handler)) {
    m_members = driver_members_of(driver.module(), driver_path);

    m_factory = std::make_unique<Driver_Class_Factory>(m_members);
    // The handler is checked here because both creators below receive it.
    if (m_factory->factory() == nullptr || !m_handler)
        throw Host_Error("no memory for the class factory");
    m_definition = ZT_Smart_Pointer<ZT_Plotter_Definition>(
        m_members.create_definition(m_factory->factory(), m_handler));
    const ZT_Smart_Pointer<ZT_Caps_Loader> loader(
        m_members.create_loader(m_factory->factory(), m_handler));
    if (!m_definition || !loader)
        throw Host_Error("the driver could not create its definition or loader");
    // The handler's reports are printed before throwing, so the driver's own reasons reach the
    // user.
    if (!m_members.load(loader.get(), m_definition, ZT_Caps_Loader::Replace_All)) {
        print_error_reports(*m_handler);
        throw Host_Error("the driver's description could not be loaded");
    }
    m_capabilities = m_definition->get_plotter_capabilities();
    if (!m_capabilities || !m_definition->get_plotter_configuration())
        throw Host_Error("the driver's definition has no capabilities or configuration");
}

// The definition and its parts go before the factory.
Driver_Session::~Driver_Session() {
    // The capabilities and definition came from the factory, so they are released first; the
    // factory is reset last.
    m_capabilities = nullptr;
    m_definition = nullptr;
    m_factory.reset();
}

ZT_Stored_Plotter_Configuration Driver_Session::default_configuration() const {
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> defaults(
        m_definition->get_plotter_configuration()->get_default(*m_capabilities));
    if (!defaults)
        throw Host_Error("no memory for the default configuration");
    return ZT_Stored_Plotter_Configuration::take_from(*defaults);
}

Device_Holder Driver_Session::create_device() const {
    return Device_Holder(m_members.create_device());
}

ZT_Plotter_Definition&
Driver_Session::definition_for(const ZT_Stored_Plotter_Configuration& configuration,
                               const Page_Output& output,
                               const ZT_Smart_Pointer<ZT_Abort_Progress>& abort) {
    // The stored configuration is applied to a clone, then validated against the capabilities, and
    // only the validated result replaces the definition's configuration.
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> work(
        m_definition->get_plotter_configuration()->clone());
    if (!work)
        throw Host_Error("no memory for the page's configuration");
    configuration.apply_to(*work);
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> valid(work->get_validated(*m_capabilities));
    if (!valid)
        throw Host_Error("no memory for the page's configuration");
    m_definition->set_plotter_configuration(valid.get());

    ZT_Drafton_Shoebox host(output.output_name);
    host.set_port_name(output.port_name);
    host.set_abort_object(abort);
    ZT_Shoebox shoebox;
    shoebox.set_drafton_shoebox(&host);
    m_definition->set_shoebox(&shoebox);
    return *m_definition;
}

} // namespace plothost
