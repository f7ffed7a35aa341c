// The standard plotter configuration.
#include "odrin/plotter_configuration.h"

#include "odrin/plotter_capabilities.h"

#include "copy_support.h"

#include <memory>

namespace {

// Holds the six parts of a standard plotter configuration and builds from it a configuration that
// fits given capabilities. get_validated works on a clone. It first makes the media,
// resolution-colour-memory and custom parts exist and agree with the matching capabilities. It
// then only makes the io, init-term and pen parts exist, installing an empty part wherever one is
// missing. get_default runs the same steps on a freshly constructed configuration. Setters store
// parts through keep_copy, and clone deepens each part of a copy-constructed object.
constexpr const WCHAR* revision = u"$Workfile: plotter_configuration $ $Revision: 1 $";

// The media settings made valid for `caps`: an offered source and size (the
// first of each when the configured one is not offered; the bounds follow a
// replaced size).
void validate_media(ZT_Media_Configuration& media, const ZT_Media_Capabilities* caps) {
    // With no media capabilities nothing can be checked, so the media settings stay as configured.
    if (!caps)
        return;
    const auto& sources = caps->get_media_sources();
    // An empty source list accepts any source. For example, offered sources A and B with a
    // configured source C turn the source into A.
    if (!sources.empty() && !caps->offers_media_source(media.get_media_source()))
        media.set_media_source(sources.front());
    const auto& sizes = caps->get_media_sizes();
    if (!sizes.empty() && !caps->find_media_size(media.get_media_size())) {
        media.set_media_size(sizes.front().name);
        media.set_printable_bounds(sizes.front().printable_bounds);
    }
}

// The selected entry and resolution made valid for `caps`, the current
// setting taken afresh from the entry.
void validate_res_color_mem(ZT_ResColorMem_Configuration& rcm,
                            const ZT_ResColorMem_Capabilities* caps) {
    // Without capabilities, or with no entries, there is nothing to select from, so the selection
    // is left alone.
    if (!caps || caps->get_entries().empty())
        return;
    const ZT_ResColorMem_Entry* entry = caps->find_entry(rcm.get_selected_entry());
    // select succeeds only for a resolution index inside the entry's list. A known entry with
    // index 3 but three resolutions therefore falls through to the first entry.
    if (entry && rcm.select(*entry, rcm.get_selected_resolution()))
        return;
    const ZT_ResColorMem_Entry& first = caps->get_entries().front();
    // If the first entry has no resolutions, select fails even at index 0. The selection is then
    // set directly with a value-initialized resolution, so the first entry is still chosen.
    if (!rcm.select(first, 0))
        rcm.set_selection(first.key, 0, {first.color_value, {}});
}

// Every offered Long or Boolean item that `custom` lacks, added with its
// default value. String capabilities describe the plotter and are not items.
void add_offered_items(ZT_Custom_Configurations& custom, const ZT_Custom_Capabilities* caps) {
    if (!caps)
        return;
    for (const auto& offered : caps->get_items()) {
        // An offered item without default data is skipped.
        const ZT_Smart_Pointer<ZT_Custom_Data> value = offered->get_default_data();
        // Only keys missing from custom are added, so a value already configured is kept. A false
        // set_item result goes to throw_allocation_error.
        if (value && value->get_type() != ZT_Custom_Data_Type::String &&
            !custom.find_item(offered->get_key()) && !custom.set_item(offered->get_key(), *value))
            odrin::conf::throw_allocation_error(u"ZT_Std_Plotter_Configuration::get_validated",
                                                u"custom", revision);
    }
}

// The part of `cfg` read by `get`, or a new empty one installed by `set`.
template <class Part, class Get, class Set>
ZT_Smart_Pointer<Part> part_or_new(ZT_Plotter_Configuration& cfg, Get get, Set set) {
    // Get and Set are member-function pointers of ZT_Plotter_Configuration, so the calls go
    // through that interface.
    if (ZT_Smart_Pointer<Part> part = (cfg.*get)())
        return part;
    // The setter receives the address of a local empty part. The part is then read back through
    // get, so the caller receives whatever the setter stored, not this local object.
    const Part empty{};
    (cfg.*set)(&empty);
    return (cfg.*get)();
}

} // namespace

ZT_Std_Plotter_Configuration::~ZT_Std_Plotter_Configuration() = default;

ZT_Smart_Pointer<ZT_Media_Configuration>
ZT_Std_Plotter_Configuration::get_media_configuration() const {
    return m_media;
}
ZT_Smart_Pointer<ZT_Plotter_IO_Configuration>
ZT_Std_Plotter_Configuration::get_io_configuration() const {
    return m_io;
}
ZT_Smart_Pointer<ZT_ResColorMem_Configuration>
ZT_Std_Plotter_Configuration::get_res_color_mem_configuration() const {
    return m_res_color_mem;
}
ZT_Smart_Pointer<ZT_InitTerm_Configuration>
ZT_Std_Plotter_Configuration::get_init_term_configuration() const {
    return m_init_term;
}
ZT_Smart_Pointer<ZT_Pen_Configuration>
ZT_Std_Plotter_Configuration::get_phys_pen_configuration() const {
    return m_phys_pen;
}
ZT_Smart_Pointer<ZT_Custom_Configurations>
ZT_Std_Plotter_Configuration::get_custom_configuration() const {
    return m_custom;
}

ZT_Plotter_Configuration*
ZT_Std_Plotter_Configuration::get_validated(const ZT_Plotter_Capabilities& caps) const {
    // Validation edits a clone, so this configuration never changes; a failed clone gives null.
    std::unique_ptr<ZT_Plotter_Configuration> copy(clone());
    if (!copy)
        return nullptr;
    using Cfg = ZT_Plotter_Configuration;
    try {
        validate_media(*part_or_new<ZT_Media_Configuration>(*copy, &Cfg::get_media_configuration,
                                                            &Cfg::set_media_configuration),
                       caps.get_media_capabilities().get());
        validate_res_color_mem(
            *part_or_new<ZT_ResColorMem_Configuration>(*copy, &Cfg::get_res_color_mem_configuration,
                                                       &Cfg::set_res_color_mem_configuration),
            caps.get_res_color_mem_capabilities().get());
        add_offered_items(*part_or_new<ZT_Custom_Configurations>(*copy,
                                                                 &Cfg::get_custom_configuration,
                                                                 &Cfg::set_custom_configuration),
                          caps.get_custom_capabilities().get());
        // These three parts get no check here. The calls only make sure the parts exist, and their
        // results are discarded.
        part_or_new<ZT_Plotter_IO_Configuration>(*copy, &Cfg::get_io_configuration,
                                                 &Cfg::set_io_configuration);
        part_or_new<ZT_InitTerm_Configuration>(*copy, &Cfg::get_init_term_configuration,
                                               &Cfg::set_init_term_configuration);
        part_or_new<ZT_Pen_Configuration>(*copy, &Cfg::get_phys_pen_configuration,
                                          &Cfg::set_phys_pen_configuration);
    } catch (const ZT_Exception&) {
        // Either exception returns null, and the unique_ptr deletes the partly validated copy.
        return nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    return copy.release();
}

ZT_Plotter_Configuration*
ZT_Std_Plotter_Configuration::get_default(const ZT_Plotter_Capabilities& caps) const {
    // The result depends only on a default-constructed configuration and caps, never on this
    // object's parts.
    return ZT_Std_Plotter_Configuration().get_validated(caps);
}

void ZT_Std_Plotter_Configuration::set_media_configuration(const ZT_Media_Configuration* cfg) {
    odrin::conf::keep_copy(m_media, cfg, u"ZT_Std_Plotter_Configuration::set_media_configuration",
                           u"media", revision);
}
void ZT_Std_Plotter_Configuration::set_io_configuration(const ZT_Plotter_IO_Configuration* cfg) {
    odrin::conf::keep_copy(m_io, cfg, u"ZT_Std_Plotter_Configuration::set_io_configuration", u"io",
                           revision);
}
void ZT_Std_Plotter_Configuration::set_res_color_mem_configuration(
    const ZT_ResColorMem_Configuration* cfg) {
    odrin::conf::keep_copy(m_res_color_mem, cfg,
                           u"ZT_Std_Plotter_Configuration::set_res_color_mem_configuration",
                           u"res_color_mem", revision);
}
void ZT_Std_Plotter_Configuration::set_init_term_configuration(
    const ZT_InitTerm_Configuration* cfg) {
    odrin::conf::keep_copy(m_init_term, cfg,
                           u"ZT_Std_Plotter_Configuration::set_init_term_configuration",
                           u"init_term", revision);
}
void ZT_Std_Plotter_Configuration::set_phys_pen_configuration(const ZT_Pen_Configuration* cfg) {
    odrin::conf::keep_copy(m_phys_pen, cfg,
                           u"ZT_Std_Plotter_Configuration::set_phys_pen_configuration", u"phys_pen",
                           revision);
}
void ZT_Std_Plotter_Configuration::set_custom_configuration(const ZT_Custom_Configurations* cfg) {
    odrin::conf::keep_copy(m_custom, cfg, u"ZT_Std_Plotter_Configuration::set_custom_configuration",
                           u"custom", revision);
}

ZT_Plotter_Configuration* ZT_Std_Plotter_Configuration::clone() const {
    std::unique_ptr<ZT_Std_Plotter_Configuration> copy(new ZT_Std_Plotter_Configuration(*this));
    using odrin::conf::deepen;
    // A false deepen for any of the six parts makes clone return null, and get_validated then
    // returns null too.
    if (!copy || !deepen(copy->m_media) || !deepen(copy->m_io) || !deepen(copy->m_res_color_mem) ||
        !deepen(copy->m_init_term) || !deepen(copy->m_phys_pen) || !deepen(copy->m_custom))
        return nullptr;
    return copy.release();
}
