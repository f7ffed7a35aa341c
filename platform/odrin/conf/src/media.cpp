// Media capabilities and media configuration.
#include "odrin/media_capabilities.h"
#include "odrin/media_configuration.h"

#include "copy_support.h"
#include "named_list.h"

#include <memory>

namespace {

// Keeps the sources, sizes and descriptions offered by media capabilities in lists keyed by name,
// and gives a media configuration its option settings and a clone. The small accessors let the
// generic add_named and find_named read a name from each entry type. Adding an entry whose name is
// already present replaces that entry instead of appending a second one. Lookups return a pointer
// into a list, or null when no entry matches.
constexpr const WCHAR* revision = u"$Workfile: media $ $Revision: 1 $";

// Sources are plain strings, so the name of a source is the source itself.
const ZT_String& itself(const ZT_String& name) {
    return name;
}
const ZT_String& size_name(const ZT_Media_Size& size) {
    return size.name;
}
const ZT_String& description_name(const ZT_Media_Description& description) {
    return description.name;
}

} // namespace

void ZT_Media_Capabilities::add_media_source(const ZT_String& name) {
    odrin::conf::add_named(m_sources, itself, name);
}

void ZT_Media_Capabilities::add_media_size(const ZT_Media_Size& size) {
    odrin::conf::add_named(m_sizes, size_name, size);
}

void ZT_Media_Capabilities::add_media_description(const ZT_Media_Description& description) {
    odrin::conf::add_named(m_descriptions, description_name, description);
}

const ZT_Media_Size*
ZT_Media_Capabilities::find_media_size(std::u16string_view name) const noexcept {
    // The pointer refers into m_sizes, and a later add_media_size that appends may reallocate the
    // vector and invalidate it.
    return odrin::conf::find_named(m_sizes, size_name, name);
}

const ZT_Media_Description*
ZT_Media_Capabilities::find_media_description(std::u16string_view name) const noexcept {
    return odrin::conf::find_named(m_descriptions, description_name, name);
}

bool ZT_Media_Capabilities::offers_media_source(std::u16string_view name) const noexcept {
    return odrin::conf::find_named(m_sources, itself, name) != nullptr;
}

void ZT_Media_Configuration::set_option_settings(const ZT_Media_Option_Settings* options) {
    odrin::conf::keep_copy(m_options, options, u"ZT_Media_Configuration::set_option_settings",
                           u"options", revision);
}

ZT_Media_Configuration* ZT_Media_Configuration::clone() const {
    std::unique_ptr<ZT_Media_Configuration> copy(new ZT_Media_Configuration(*this));
    // A false result from deepen returns null, and the unique_ptr deletes the half-made copy.
    if (!copy || !odrin::conf::deepen(copy->m_options))
        return nullptr;
    return copy.release();
}
