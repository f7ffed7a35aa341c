// What the plot's configuration says about the page: paper source, paper
// size row, colour or monochrome, and copies.
#include "raster_driver.h"

#include "page_area.h"
#include "paper_size_lists.h"

#include "odrin/plotter_definition.h"

#include <array>
#include <string_view>

namespace {

// The index of a name is the paper source number kept in m_paper_source, so "P2" gives source 2.
constexpr std::array<std::u16string_view, 4> paper_source_names = {u"P0", u"P1", u"P2", u"P3"};
// Fails to compile if this list and page_area.h stop agreeing on which name is the borderless
// source.
static_assert(paper_source_names[paper_source_borderless] == borderless_paper_source,
              "page_area.h names the borderless source as it is read here");
constexpr std::u16string_view user_size_prefix = u"User-";
constexpr std::u16string_view user_defined_name = u"UserDefined";

ZT_Smart_Pointer<ZT_Plotter_Configuration>
configuration_of(const ZT_Plotter_Definition* definition) {
    // A null definition gives a null configuration, and media_of turns that into null media as
    // well.
    return definition ? definition->get_plotter_configuration() : nullptr;
}

ZT_Smart_Pointer<ZT_Media_Configuration> media_of(const ZT_Plotter_Definition* definition) {
    const auto configuration = configuration_of(definition);
    return configuration ? configuration->get_media_configuration() : nullptr;
}

// True when `media_size` begins with the row's name, spaces read as
// underscores.
bool begins_with_match_name(std::u16string_view media_size, const Paper_Size_Entry& row) {
    const std::u16string_view name = media_name_text(row.name);
    // A media size shorter than the row's name cannot begin with it; this check also keeps the
    // loop below inside media_size.
    if (media_size.size() < name.size())
        return false;
    // Each space of the name must stand as an underscore in the size: a row named "A 1" matches
    // the sizes "A_1" and "A_1_x" but not "A 1".
    for (std::size_t i = 0; i < name.size(); ++i)
        if (media_size[i] != (name[i] == u' ' ? u'_' : name[i]))
            return false;
    return true;
}

} // namespace

void RASTER_Driver::read_paper_source() {
    // Roll paper remains when there is no media or no name matches; the names differ, so at most
    // one of them assigns.
    m_paper_source = paper_source_roll;
    const auto media = media_of(m_plotter_definition);
    if (!media)
        return;
    for (std::size_t source = 0; source < paper_source_names.size(); ++source)
        if (media->get_media_source() == paper_source_names[source])
            m_paper_source = static_cast<std::int32_t>(source);
}

void RASTER_Driver::read_paper_size_index() {
    // Without media, or when no row matches, m_paper_size_index keeps its earlier value.
    const auto media = media_of(m_plotter_definition);
    if (!media)
        return;
    std::u16string_view media_size = media->get_media_size().view();
    // Every size beginning with "User-" is looked up as the single row named "UserDefined".
    if (media_size.starts_with(user_size_prefix))
        media_size = user_defined_name;
    const std::span<const Paper_Size_Entry> list = paper_size_list(m_device_id, m_paper_source);
    // The loop runs to the end, so when several rows match, the last of them wins.
    for (std::size_t row = 0; row < list.size(); ++row)
        if (begins_with_match_name(media_size, list[row]))
            m_paper_size_index = static_cast<std::int32_t>(row);
}

void RASTER_Driver::read_color_print_flag() {
    const auto configuration = configuration_of(m_plotter_definition);
    const auto mode = configuration ? configuration->get_res_color_mem_configuration() : nullptr;
    // 4 and 256 stand for colour, every other value for monochrome.
    const std::int32_t value = mode ? mode->get_current_setting().get_color_value() : 0;
    // An unreachable mode reads as 0 and so selects monochrome.
    m_color_print = value == 4 || value == 256 ? 1 : 0;
}

void RASTER_Driver::read_copies() {
    const auto media = media_of(m_plotter_definition);
    // Without media m_copies keeps its earlier value.
    if (media)
        m_copies = media->get_copies();
}
