// What the renderer hands a device's drawing actions: points in device
// coordinates (y pointing up) and the attributes of the call.
#pragma once

#include <cstdint>

struct ZT_DCI_Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
};

struct ZT_Point {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

// A clip region and a shared image are fixed-layout records of the
// renderer.
class ZT_Contour_Set_Data;
class ZT_Shared_Image;

class ZT_Rendition {
  public:
    // Colour 0xAARRGGBB.
    std::uint32_t get_color() const noexcept { return m_color; }
    void set_color(std::uint32_t color) noexcept { m_color = color; }
    // Palette index for 8-bit buffers.
    std::uint8_t get_color_index() const noexcept { return m_color_index; }
    void set_color_index(std::uint8_t index) noexcept { m_color_index = index; }
    // Null when nothing is clipped; not owned.
    const ZT_Contour_Set_Data* get_clip_region() const noexcept { return m_clip_region; }
    void set_clip_region(const ZT_Contour_Set_Data* region) noexcept { m_clip_region = region; }
    float get_line_weight() const noexcept { return m_line_weight; }
    void set_line_weight(float weight) noexcept { m_line_weight = weight; }
    std::int32_t get_fill_code() const noexcept { return m_fill_code; }
    void set_fill_code(std::int32_t code) noexcept { m_fill_code = code; }

  private:
    std::uint32_t m_color = 0xFF000000u;
    std::uint8_t m_color_index = 0;
    const ZT_Contour_Set_Data* m_clip_region = nullptr;
    float m_line_weight = 0.0f;
    std::int32_t m_fill_code = 0;
};
