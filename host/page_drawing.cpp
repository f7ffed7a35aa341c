/*
 * Draws a page's primitives through the device's action table. Page_Painter visits each primitive
 * and resets the rendition, then calls the draw overload for that shape. Each overload maps page
 * points to device points with the plan's geometry and calls the device action. Cancellation is
 * checked before each primitive and inside the per-point loops, so a cancelled page stops part
 * way.
 */
#include "page_drawing.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace plothost {

namespace {

// The entry's function, or Missing_Action naming what it draws.
template <class Function>
Function* action(const ZT_Device_Action_Entry<Function>& entry, const char* what) {
    // Both the enabled flag and a non-null function are needed; without either, Missing_Action
    // names the shape.
    if (!entry.enabled || entry.function == nullptr)
        throw Missing_Action(std::string("the device draws no ") + what);
    return entry.function;
}

int channel(std::uint32_t color, int shift) {
    // Takes one 8-bit channel of an ARGB word: shift 0 is blue, 8 is green and 16 is red, so
    // 0x00336699 with shift 8 gives 0x66.
    return static_cast<int>((color >> shift) & 0xFFu);
}

// The palette entry nearest to a colour (squared distance in R, G, B).
std::uint8_t nearest_index(const ZT_Palette& palette, std::uint32_t argb) {
    int best = 0;
    // -1 means no entry yet, so the first entry is always taken; a later entry replaces it only
    // when strictly nearer, so ties keep the lowest index.
    long best_distance = -1;
    for (int i = 0; i < ZT_Palette::entry_count; ++i) {
        const std::uint32_t entry = palette.get_entry(i);
        long distance = 0;
        // Alpha takes no part in the distance. For a target of 0x00FF0000, an entry of 0x00F00000
        // is 15 * 15 = 225 away.
        for (int shift : {0, 8, 16}) {
            const long d = channel(entry, shift) - channel(argb, shift);
            distance += d * d;
        }
        if (best_distance < 0 || distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return static_cast<std::uint8_t>(best);
}

class Page_Painter {
  public:
    Page_Painter(ZT_Plotter_Device_Data& device, const Page& page, const Page_Plan& plan,
                 ZT_Abort_Progress& abort)
        : m_device(device), m_actions(device.get_device_actions()), m_page(page), m_plan(plan),
          m_abort(abort) {}

    void draw_all() {
        for (const Primitive& primitive : m_page.primitives) {
            if (cancelled())
                return;
            // Each primitive starts from a default rendition, so the colour, line weight and fill
            // code of one do not carry over to the next.
            m_rendition = ZT_Rendition();
            std::visit([&](const auto& shape) { draw(shape); }, primitive);
        }
    }

  private:
    bool cancelled() { return m_abort.query(ZT_Abort_Progress::query_cancel) != 0; }

    ZT_DCI_Point device_point(const Point& point) const {
        return m_plan.geometry.to_device(point, m_page.units);
    }

    // Both the colour and the palette index the device may read.
    void use_color(const Color& color) {
        const ZT_Palette& palette = m_device.get_renderer_options().palette();
        const bool indexed = m_plan.color_system == ZT_Color_System_Indexed_8;
        // A colour's own index is used as given. Otherwise indexed output takes the nearest
        // palette entry, and any other colour system gets index 0.
        const std::uint8_t index = color.index ? *color.index
                                   : indexed   ? nearest_index(palette, color.argb)
                                               : 0;
        m_rendition.set_color_index(index);
        // With an explicit index the colour is read from the palette, so index and colour agree;
        // otherwise the given ARGB is kept.
        m_rendition.set_color(color.index ? palette.get_entry(index) : color.argb);
    }

    void draw(const Clear&) { action(m_actions.clear_drawing_buffer, "clears")(&m_device); }

    void draw(const Dots& dots) {
        use_color(dots.color);
        auto* dot = action(m_actions.dci_dot, "dots");
        for (const Point& point : dots.points) {
            if (cancelled())
                return;
            dot(m_actions.dci_dot.owner, m_rendition, device_point(point), nullptr);
        }
    }

    // Every pixel of the line, the shared ends once.
    void draw(const Polyline& line) {
        use_color(line.color);
        auto* dot = action(m_actions.dci_dot, "dots");
        // Each segment dots its points up to, but not including, its end, which is the next
        // segment's start. The final point is drawn once after the loop, which also covers a line
        // of a single point.
        for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
            if (cancelled())
                return;
            const ZT_DCI_Point from = device_point(line.points[i]);
            const ZT_DCI_Point to = device_point(line.points[i + 1]);
            // Integer line stepping with dx >= 0 and dy <= 0. From (0,0) to (3,1): dx 3, dy -1,
            // start error 2, dots at (0,0), (1,0), (2,1), stopping at (3,1).
            const int dx = std::abs(to.x - from.x);
            const int dy = -std::abs(to.y - from.y);
            const int sx = from.x < to.x ? 1 : -1;
            const int sy = from.y < to.y ? 1 : -1;
            ZT_DCI_Point at = from;
            for (int error = dx + dy; at.x != to.x || at.y != to.y;) {
                dot(m_actions.dci_dot.owner, m_rendition, at, nullptr);
                const int twice = 2 * error;
                if (twice >= dy) {
                    error += dy;
                    at.x += sx;
                }
                if (twice <= dx) {
                    error += dx;
                    at.y += sy;
                }
            }
        }
        dot(m_actions.dci_dot.owner, m_rendition, device_point(line.points.back()), nullptr);
    }

    void draw(const Triangle_Strip& strip) {
        use_color(strip.color);
        m_rendition.set_line_weight(strip.line_weight);
        m_rendition.set_fill_code(strip.fill_code);
        std::vector<ZT_DCI_Point> points;
        for (const Point& point : strip.points)
            points.push_back(device_point(point));
        // All points of the strip are converted first and then passed in one call with their
        // count.
        action(m_actions.dci_polytriangle,
               "triangle strips")(m_actions.dci_polytriangle.owner, m_rendition,
                                  static_cast<std::int32_t>(points.size()), points.data());
    }

    void draw(const Image_Block& block) {
        const ZT_DCI_Point top_left = device_point(block.at);
        // Device y decreases down the block: a 10 by 4 block at (100, 50) reaches (109, 47).
        const ZT_DCI_Point bottom_right{top_left.x + block.width - 1, top_left.y - block.height + 1,
                                        0};
        switch (block.format) {
        case Block_Format::index8:
            action(m_actions.index8_image,
                   "8-bit image blocks")(m_actions.index8_image.owner, m_rendition, top_left,
                                         bottom_right, block.step, block.bytes.data());
            break;
        case Block_Format::rgb32: {
            // The bytes are copied into 32-bit words so that they need no alignment; a trailing
            // partial word is left out.
            std::vector<std::uint32_t> colors(block.bytes.size() / 4);
            std::memcpy(colors.data(), block.bytes.data(), colors.size() * 4);
            action(m_actions.rgb32_image, "RGB image blocks")(m_actions.rgb32_image.owner,
                                                              m_rendition, top_left, bottom_right,
                                                              block.step, colors.data());
            break;
        }
        case Block_Format::bitonal: {
            ZT_Bitonal_Format format;
            // set_bits_black selects how the device reads set bits in the block.
            format.format_code = block.set_bits_black ? ZT_Bitonal_Format::set_bits_black
                                                      : ZT_Bitonal_Format::set_bits_color;
            action(m_actions.bitonal_image,
                   "bitonal image blocks")(m_actions.bitonal_image.owner, m_rendition, top_left,
                                           bottom_right, block.step, block.bytes.data(), format);
            break;
        }
        }
    }

    void draw(const Png_Image& image) {
        const ZT_DCI_Point top_left = device_point(image.at);
        // The image is placed by its bottom-left corner, with its bottom row at top y minus height
        // plus 1, as for image blocks.
        image.source->place(top_left.x, top_left.y - image.source->height() + 1);
        // The transparency flag is set in the image's record before the image is shared with the
        // device.
        image.source->record().has_transparency = image.transparent ? 1 : 0;
        action(m_actions.dci_image, "images")(m_actions.dci_image.owner, m_rendition, top_left,
                                              image.source->shared_image());
    }

    ZT_Plotter_Device_Data& m_device;
    const ZT_Device_Action_Table& m_actions;
    const Page& m_page;
    const Page_Plan& m_plan;
    ZT_Abort_Progress& m_abort;
    ZT_Rendition m_rendition;
};

} // namespace

void draw_page(ZT_Plotter_Device_Data& device, const Page& page, const Page_Plan& plan,
               ZT_Abort_Progress& abort) {
    // The painter holds only references, and it is used for this one call only.
    Page_Painter(device, page, plan, abort).draw_all();
}

} // namespace plothost
