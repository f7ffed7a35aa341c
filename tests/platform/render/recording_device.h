// A device whose actions record what the standard drawing hands them.
#pragma once

#include "odrin/renderer_data.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace render_test {

// One dot handed to the dot action. value is empty when the action got no value pointer.
struct Dot {
    std::int32_t x;
    std::int32_t y;
    std::optional<std::uint32_t> value;
};

// One block-action call as received, with the source bytes copied at call time so they can be
// compared after the caller's buffer is gone.
struct Block_Call {
    ZT_DCI_Point p1;
    ZT_DCI_Point p2;
    std::int32_t step;
    const void* data;
    std::vector<std::uint8_t> bytes; // rows * |step| bytes from data, row 0 first
    // Only bitonal calls fill this in; RGB and indexed calls store 0.
    std::int32_t format_code = 0;
};

// Sets its options to a window and a colour system and installs a dot action at construction.
// Block actions are installed only by use_block_actions, so drawing can be tested with and without
// them.
class Recording_Device : public ZT_Renderer_Data {
  public:
    // A window of (width + 1) x (height + 1) pixels from (0, 0).
    Recording_Device(std::int32_t width = 40, std::int32_t height = 40,
                     ZT_Color_System system = ZT_Color_System_RGB_32) {
        m_current_options.set_window_size({width, height});
        m_current_options.set_color_system(system);
        // By default, only the dot action is present.
        set_device_action(m_device_actions.dci_dot, &Recording_Device::dot_action);
    }
    // The action entries name this object as their owner.
    Recording_Device(const Recording_Device&) = delete;
    Recording_Device& operator=(const Recording_Device&) = delete;

    void use_block_actions() {
        set_device_action(m_device_actions.rgb32_image, &Recording_Device::rgb32_action);
        set_device_action(m_device_actions.index8_image, &Recording_Device::index8_action);
        set_device_action(m_device_actions.bitonal_image, &Recording_Device::bitonal_action);
    }
    // Clearing the entry lets tests check that drawing without a dot action is refused.
    void without_dot_action() { m_device_actions.dci_dot = {}; }
    ZT_Renderer_Options& options() { return m_current_options; }

    // Every dot in arrival order. Repeats are kept so tests can detect them.
    std::vector<Dot> dots;
    std::vector<Block_Call> blocks;

    // Positions of the dots; the count says whether any came twice.
    std::set<std::pair<std::int32_t, std::int32_t>> positions() const {
        std::set<std::pair<std::int32_t, std::int32_t>> result;
        for (const Dot& dot : dots)
            result.insert({dot.x, dot.y});
        return result;
    }

    // The dots as text, top row first: '#' drawn, '.' not, over
    // columns 0 .. width and rows height .. 0.
    std::string picture(std::int32_t width, std::int32_t height) const {
        const auto drawn = positions();
        std::string text;
        // Rows run from height down to 0, so larger y comes first.
        for (std::int32_t y = height; y >= 0; --y) {
            for (std::int32_t x = 0; x <= width; ++x)
                text += drawn.count({x, y}) ? '#' : '.';
            text += '\n';
        }
        return text;
    }

  private:
    static void dot_action(ZT_Renderer_Data* device, const ZT_Rendition&, const ZT_DCI_Point& point,
                           const std::uint32_t* value) {
        // Turns the base pointer back into the recording device whose action this is.
        auto* self = static_cast<Recording_Device*>(device);
        self->dots.push_back(
            {point.x, point.y, value ? std::optional<std::uint32_t>(*value) : std::nullopt});
    }
    static void record(ZT_Renderer_Data* device, const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                       std::int32_t step, const void* data, std::int32_t format_code) {
        auto* self = static_cast<Recording_Device*>(device);
        // The row count is |p2.y - p1.y| + 1, computed in 64 bits so extreme coordinates cannot
        // overflow. For example, p1.y 20 and p2.y 19 give 2 rows.
        const std::int64_t rows = std::abs(std::int64_t(p2.y) - p1.y) + 1;
        const std::int64_t row_bytes = std::abs(step);
        Block_Call call{p1, p2, step, data, {}, format_code};
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        // Row k starts k * step bytes from data. A negative step walks backwards through memory
        // but still copies |step| bytes forward from each row start.
        for (std::int64_t k = 0; k < rows; ++k)
            call.bytes.insert(call.bytes.end(), bytes + k * step, bytes + k * step + row_bytes);
        self->blocks.push_back(std::move(call));
    }
    static void rgb32_action(ZT_Renderer_Data* device, const ZT_Rendition&, const ZT_DCI_Point& p1,
                             const ZT_DCI_Point& p2, std::int32_t stride,
                             const std::uint32_t* colors) {
        // The stride is used as the byte step between rows, as the 12 expected for three RGB
        // pixels shows.
        record(device, p1, p2, stride, colors, 0);
    }
    static void index8_action(ZT_Renderer_Data* device, const ZT_Rendition&, const ZT_DCI_Point& p1,
                              const ZT_DCI_Point& p2, std::int32_t step,
                              const std::uint8_t* indices) {
        record(device, p1, p2, step, indices, 0);
    }
    static void bitonal_action(ZT_Renderer_Data* device, const ZT_Rendition&,
                               const ZT_DCI_Point& p1, const ZT_DCI_Point& p2, std::int32_t step,
                               const std::uint8_t* bits, const ZT_Bitonal_Format& format) {
        record(device, p1, p2, step, bits, format.format_code);
    }
};

} // namespace render_test
