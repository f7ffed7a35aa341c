/*
 * Builds the Page_Plan of each page and checks the description against it. Page_Planner lays each
 * page's own media, mode, resolution and copies over the stored configuration, rejecting names the
 * driver does not offer. It reads the area the page sends from one device established for that
 * configuration. plan_pages then probes each page's paper and narrows the page's geometry to the
 * pixels that paper prints. check_primitives runs after planning and throws Description_Error
 * naming the first primitive whose colour or extent does not fit its plan.
 */
#include "page_plan.h"

#include "paper_probe.h"
#include "printer_model.h"
#include "win32/utf8.h"

#include "page_area.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace plothost {

namespace {

constexpr float millimetres_per_inch = 25.4f;

std::string number_text(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string point_text(const Point& point) {
    return "(" + number_text(point.x) + ", " + number_text(point.y) + ")";
}

std::string quoted(std::u16string_view text) {
    return "\"" + win32::utf16_to_utf8(text) + "\"";
}

// Values the switch does not list fall out of it to "unknown".
const char* color_system_name(ZT_Color_System system) {
    switch (system) {
    case ZT_Color_System_Indexed_8:
        return "8-bit indexed";
    case ZT_Color_System_RGB_32:
        return "32-bit RGB";
    case ZT_Color_System_Bitonal:
        return "bitonal";
    }
    return "unknown";
}

// Bitonal and any value not listed share the final return.
ZT_Color_System color_system_of(Block_Format format) {
    switch (format) {
    case Block_Format::index8:
        return ZT_Color_System_Indexed_8;
    case Block_Format::rgb32:
        return ZT_Color_System_RGB_32;
    case Block_Format::bitonal:
        break;
    }
    return ZT_Color_System_Bitonal;
}

const char* block_format_for(ZT_Color_System system) {
    switch (system) {
    case ZT_Color_System_Indexed_8:
        return "index8";
    case ZT_Color_System_RGB_32:
        return "rgb32";
    case ZT_Color_System_Bitonal:
        break;
    }
    return "bitonal";
}

// Checks the primitives of one page against its plan.
class Primitive_Check {
  public:
    Primitive_Check(const Page& page, const Page_Plan& plan) : m_page(page), m_plan(plan) {}

    void check_all() const {
        for (std::size_t i = 0; i < m_page.primitives.size(); ++i) {
            // The place reads like "<page>/primitives/3", so each error points at the member of
            // the description that fails.
            const std::string place = m_page.place + "/primitives/" + std::to_string(i);
            // std::visit picks the check overload for the primitive's alternative. Clear,
            // Image_Block and Png_Image have their own overloads; every other alternative goes to
            // the template, which needs a color and points.
            std::visit([&](const auto& primitive) { check(primitive, place); },
                       m_page.primitives[i]);
        }
    }

  private:
    void check(const Clear&, const std::string&) const {}

    template <class Shape> void check(const Shape& shape, const std::string& place) const {
        check_color(shape.color, place + "/color");
        for (std::size_t j = 0; j < shape.points.size(); ++j)
            check_point(shape.points[j], place + "/points/" + std::to_string(j));
    }

    void check(const Image_Block& block, const std::string& place) const {
        // A block must be in the page's colour system. For example, an rgb32 block on an 8-bit
        // indexed page is rejected, and the message names "index8".
        if (color_system_of(block.format) != m_plan.color_system)
            throw Description_Error(place + "/format", std::string("a page in the ") +
                                                           color_system_name(m_plan.color_system) +
                                                           " colour system takes \"" +
                                                           block_format_for(m_plan.color_system) +
                                                           "\" blocks");
        check_extent(block.at, block.width, block.height, "block", place + "/at");
    }

    void check(const Png_Image& image, const std::string& place) const {
        check_extent(image.at, image.source->width(), image.source->height(), "image",
                     place + "/at");
    }

    void check_color(const Color& color, const std::string& place) const {
        // A palette index only means something on an 8-bit indexed page; on any other page the
        // colour must be given as RGB.
        if (color.index && m_plan.color_system != ZT_Color_System_Indexed_8)
            throw Description_Error(place, std::string("a palette index needs a page in the "
                                                       "8-bit indexed colour system; this page "
                                                       "is ") +
                                               color_system_name(m_plan.color_system) +
                                               ": give a colour \"#RRGGBB\"");
    }

    void check_point(const Point& point, const std::string& place) const {
        // The point is rounded to device units first and then checked against plan.geometry. After
        // probing, plan.geometry is only the part the paper prints, not the whole sent area.
        if (!m_plan.geometry.contains(m_plan.geometry.to_device(point, m_page.units)))
            throw Description_Error(place, "the point " + point_text(point) +
                                               " lies outside the page (" +
                                               m_plan.geometry.extent(m_page.units) + ")");
    }

    // A rectangle of pixels given by its top-left pixel.
    void check_extent(const Point& at, std::int32_t width, std::int32_t height, const char* what,
                      const std::string& place) const {
        const Page_Geometry& geometry = m_plan.geometry;
        const ZT_DCI_Point top_left = geometry.to_device(at, m_page.units);
        // Because y points up, a block extends down from its top-left pixel. At (10, 500), a 4 x 3
        // block ends at (13, 498). Both corners of the rectangle lie inside only if the whole
        // block does.
        const ZT_DCI_Point bottom_right{top_left.x + width - 1, top_left.y - height + 1, 0};
        if (!geometry.contains(top_left) || !geometry.contains(bottom_right))
            throw Description_Error(
                place, std::string("the ") + what + " of " + std::to_string(width) + " x " +
                           std::to_string(height) + " pixels at " + point_text(at) +
                           " reaches outside the page (" + geometry.extent(m_page.units) + ")");
    }

    const Page& m_page;
    const Page_Plan& m_plan;
};

void expect_a_pixel(const Page_Geometry& geometry, const Page& page) {
    // The ranges are inclusive, so width 0 with top equal to bottom is still one pixel. Only a
    // negative width or top below bottom is empty; the default Page_Geometry, with bottom 1 and
    // top 0, fails.
    if (geometry.width < 0 || geometry.top < geometry.bottom)
        throw Description_Error(page.place + "/media",
                                "the printable area is smaller than one pixel");
}

// The stored configuration with the page's own settings over it, and the
// page the driver lays out for it.
class Page_Planner {
  public:
    // The capabilities are fetched once and may be null, which is checked where they are used. One
    // device serves every page. The Device_ID falls back to the driver's default configuration.
    Page_Planner(Driver_Session& session, const ZT_Stored_Plotter_Configuration& stored)
        : m_session(session), m_media(session.capabilities().get_media_capabilities()),
          m_modes(session.capabilities().get_res_color_mem_capabilities()), m_stored(stored),
          m_device_id(device_id_of(stored)), m_device(session.create_device()) {
        if (!m_device_id)
            m_device_id = device_id_of(session.default_configuration());
        if (!m_device)
            throw Host_Error("the driver could not create its device");
        m_device->set_error_handler(session.error_handler());
    }

    Page_Plan plan(const Page& page) const {
        Page_Plan plan;
        plan.configuration = m_stored;
        plan.device_id = m_device_id;
        ZT_Stored_Plotter_Configuration& cfg = plan.configuration;
        // media_size and mode rewrite cfg, and they must run before window_for, whose layout
        // depends on cfg.
        const ZT_Media_Size& size = media_size(page, cfg);
        const bool media_in_mm = media_description(page, size).units_in_mm;
        const ZT_ResColorMem_Entry& entry = mode(page, cfg);
        // mode throws unless the entry has this resolution index, so the pointer is not null here.
        const ZT_Resolution& resolution = *entry.get_resolution(cfg.res_color_mem_resolution);
        cfg.res_color_mem_setting = {entry.get_color_value(), resolution};
        if (page.copies)
            cfg.copies = *page.copies;
        plan.color_system = entry.get_color_system();
        // Borderless is chosen only when the media source is borderless_paper_source.
        plan.sent = page_geometry(window_for(page, cfg), media_in_mm, resolution,
                                  cfg.media_source.view() == borderless_paper_source);
        expect_a_pixel(plan.sent, page);
        // The geometry starts as the whole sent area; plan_pages narrows it once the paper is
        // known.
        plan.geometry = plan.sent;
        return plan;
    }

  private:
    // The window the device lays out for the configuration.
    ZT_Int_XY window_for(const Page& page, const ZT_Stored_Plotter_Configuration& cfg) const {
        m_device->set_plotter_definition(&m_session.definition_for(cfg, Page_Output{}, {}));
        // A nonzero result from establish_configuration means the driver rejected the
        // configuration.
        if (m_device->establish_configuration() != 0)
            throw Description_Error(page.place, "the driver cannot lay out the page");
        return m_device->get_current_renderer_options().window_size();
    }

    static std::string from_configuration(bool given_by_page) {
        return given_by_page ? std::string() : " (from the plotter configuration)";
    }

    const ZT_Media_Size& media_size(const Page& page, ZT_Stored_Plotter_Configuration& cfg) const {
        if (!m_media)
            throw Description_Error(page.place, "the driver offers no media");
        // The page's source and size replace the stored ones. An error points at /media/source or
        // /media/size only when the page gave that value; otherwise it points at the page, marked
        // as coming from the configuration.
        if (page.media_source)
            cfg.media_source = ZT_String(*page.media_source);
        if (page.media_size)
            cfg.media_size = ZT_String(*page.media_size);
        if (!m_media->offers_media_source(cfg.media_source))
            throw Description_Error(page.place + (page.media_source ? "/media/source" : ""),
                                    "unknown media source " + quoted(cfg.media_source) +
                                        from_configuration(page.media_source.has_value()) +
                                        "; the driver offers " +
                                        names(m_media->get_media_sources()));
        const ZT_Media_Size* size = m_media->find_media_size(cfg.media_size);
        if (!size)
            throw Description_Error(page.place + (page.media_size ? "/media/size" : ""),
                                    "unknown media size " + quoted(cfg.media_size) +
                                        from_configuration(page.media_size.has_value()) +
                                        "; `plothost info` lists the sizes");
        // The media size's printable bounds replace the stored ones only when the page names a
        // size. The page's own printable bounds override both.
        if (page.media_size)
            cfg.printable_bounds = size->printable_bounds;
        if (page.printable_bounds)
            cfg.printable_bounds = *page.printable_bounds;
        return *size;
    }

    const ZT_Media_Description& media_description(const Page& page,
                                                  const ZT_Media_Size& size) const {
        const ZT_Media_Description* description =
            m_media->find_media_description(size.description_name);
        if (!description)
            throw Description_Error(page.place, "the media size " + quoted(size.name) +
                                                    " has no media description");
        return *description;
    }

    const ZT_ResColorMem_Entry& mode(const Page& page, ZT_Stored_Plotter_Configuration& cfg) const {
        const std::string place = page.place + "/res_color_mem";
        // Naming another entry resets the resolution index to 0, since the stored index belongs to
        // the old entry. Naming the same entry keeps the stored index. Either way, a page
        // resolution then overrides it.
        if (page.res_color_mem_entry &&
            *page.res_color_mem_entry != cfg.res_color_mem_entry.view()) {
            cfg.res_color_mem_entry = ZT_String(*page.res_color_mem_entry);
            cfg.res_color_mem_resolution = 0;
        }
        if (page.resolution)
            cfg.res_color_mem_resolution = *page.resolution;
        const ZT_ResColorMem_Entry* entry =
            m_modes ? m_modes->find_entry(cfg.res_color_mem_entry) : nullptr;
        if (!entry) {
            std::vector<ZT_String> keys;
            if (m_modes)
                for (const ZT_ResColorMem_Entry& offered : m_modes->get_entries())
                    keys.push_back(offered.key);
            throw Description_Error(page.res_color_mem_entry ? place + "/entry" : page.place,
                                    "unknown resolution-colour-memory entry " +
                                        quoted(cfg.res_color_mem_entry) +
                                        from_configuration(page.res_color_mem_entry.has_value()) +
                                        "; the driver offers " + names(keys));
        }
        if (!entry->get_resolution(cfg.res_color_mem_resolution))
            throw Description_Error(
                page.resolution ? place + "/resolution" : page.place,
                "the entry " + quoted(entry->key) + " has no resolution " +
                    std::to_string(cfg.res_color_mem_resolution) +
                    from_configuration(page.resolution.has_value()) + "; it has 0 to " +
                    std::to_string(static_cast<int>(entry->resolutions.size()) - 1));
        return *entry;
    }

    // For example, {A, B} gives "A", "B" with their quotes; an empty list gives "none".
    static std::string names(const std::vector<ZT_String>& list) {
        std::string text;
        for (const ZT_String& name : list)
            text += (text.empty() ? "" : ", ") + quoted(name);
        return text.empty() ? "none" : text;
    }

    Driver_Session& m_session;
    ZT_Smart_Pointer<ZT_Media_Capabilities> m_media;
    ZT_Smart_Pointer<ZT_ResColorMem_Capabilities> m_modes;
    const ZT_Stored_Plotter_Configuration& m_stored;
    std::optional<std::int32_t> m_device_id;
    Device_Holder m_device;
};

} // namespace

// Device units are only rounded. Millimetres scale by dpi / 25.4, and y is offset from bottom. At
// 100 dpi, x 25.4 mm gives 100; y 10 mm with bottom -50 gives -50 + 39 = -11.
ZT_DCI_Point Page_Geometry::to_device(const Point& point, Units units) const {
    if (units == Units::device)
        return {static_cast<std::int32_t>(std::lround(point.x)),
                static_cast<std::int32_t>(std::lround(point.y)), 0};
    return {static_cast<std::int32_t>(std::lround(point.x / millimetres_per_inch * dpi_x)),
            bottom + static_cast<std::int32_t>(std::lround(point.y / millimetres_per_inch * dpi_y)),
            0};
}

bool Page_Geometry::contains(const ZT_DCI_Point& point) const noexcept {
    return point.x >= 0 && point.x <= width && point.y >= bottom && point.y <= top;
}

std::string Page_Geometry::extent(Units units) const {
    if (units == Units::device)
        return "x 0 to " + std::to_string(width) + ", y " + std::to_string(bottom) + " to " +
               std::to_string(top) + " in device units";
    char text[96];
    // At 360 dpi, a width of 2891 reads as 203.97 mm. The millimetres span width and top - bottom,
    // as the stored largest column and row offsets.
    std::snprintf(text, sizeof text, "x 0 to %.2f mm, y 0 to %.2f mm",
                  width * millimetres_per_inch / dpi_x,
                  (top - bottom) * millimetres_per_inch / dpi_y);
    return text;
}

Page_Geometry Page_Geometry::printed_on(const Page_Paper& paper) const noexcept {
    Page_Geometry printed = *this;
    // Take a sent area with width 2999, bottom 0 and top 4999, on a paper of 2892 x 4125 pixels.
    // The result has width 2891 and bottom 875 (4999 - 4125 + 1). The arithmetic is done in int64,
    // and a paper of 0 pixels yields an empty geometry that expect_a_pixel rejects.
    printed.width =
        static_cast<std::int32_t>(std::min<std::int64_t>(width, std::int64_t{paper.width_px} - 1));
    printed.bottom = static_cast<std::int32_t>(
        std::max<std::int64_t>(bottom, std::int64_t{top} - paper.height_px + 1));
    return printed;
}

Page_Geometry page_geometry(const ZT_Int_XY& window, bool media_in_mm,
                            const ZT_Resolution& resolution, bool borderless) {
    Page_Geometry geometry;
    geometry.media_in_mm = media_in_mm;
    // dpi is set only for media measured in millimetres; otherwise the struct's default dpi stays.
    if (media_in_mm) {
        geometry.dpi_x = resolution.horizontal;
        geometry.dpi_y = resolution.vertical;
    }
    const Sent_Area area = sent_area(window, borderless);
    geometry.width = area.last_column;
    geometry.bottom = area.bottom;
    geometry.top = area.top;
    return geometry;
}

std::vector<Page_Plan> plan_pages(const Plot_Description& description, Driver_Session& session,
                                  const ZT_Stored_Plotter_Configuration& stored) {
    std::vector<Page_Plan> plans;
    {
        // The block ends the planner's life, and its device with it, before probe_papers creates
        // its own device.
        const Page_Planner planner(session, stored);
        for (const Page& page : description.pages)
            plans.push_back(planner.plan(page));
    }
    const std::vector<std::optional<Page_Paper>> papers = probe_papers(session, description, plans);
    for (std::size_t i = 0; i < plans.size(); ++i) {
        Page_Plan& plan = plans[i];
        plan.paper = papers[i];
        // A page without a paper keeps the whole sent area. Narrowing can leave less than a pixel,
        // so the area is checked again.
        if (plan.paper) {
            plan.geometry = plan.sent.printed_on(*plan.paper);
            expect_a_pixel(plan.geometry, description.pages[i]);
        }
    }
    return plans;
}

void check_primitives(const Plot_Description& description, const std::vector<Page_Plan>& plans) {
    // Pages and plans are matched by index, as plan_pages returns one plan per page in order.
    for (std::size_t i = 0; i < plans.size(); ++i)
        Primitive_Check(description.pages[i], plans[i]).check_all();
}

} // namespace plothost
