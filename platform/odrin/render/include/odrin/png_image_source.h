// An image source over an RGBA image (decoded from a PNG file or given in
// memory). It delivers the image strip by strip in the format each request
// asks for, honouring the request's rows, storage code and bits, its
// background, transparent and foreground values, its colour table and its
// clip points, and it checks what the device does on its side: the copied
// fields, the busy flag, the strip numbers, the strip size and that every
// strip handed out comes back once.
//
// A source pixel is transparent when the record says the image has
// transparent pixels and its alpha is 0, or when its device position lies
// outside the clip region. Two-level images (and every image asked for in
// 1 or 2 bits) hold foreground pixels, those darker than mid grey, and
// background pixels.
#pragma once

#include "odrin/image_source.h"
#include "odrin/shared_image.h"

#include <cstdint>
#include <string>
#include <vector>

class ZT_Png_Image_Source {
  public:
    enum class Pixels { colour, two_level };
    enum class Failure { none, no_strip, bad_request_status, delivery_status };

    // Larger strips than this are refused unless they are one row.
    static constexpr std::uint32_t strip_byte_limit = 524288;

    // ZT_Error 105 when the file cannot be read, 106 when it is no PNG
    // image.
    explicit ZT_Png_Image_Source(const std::string& path, Pixels pixels = Pixels::colour);
    // Rows of width * 4 bytes R, G, B, A, top line first. ZT_Error 110 when
    // the sizes do not match the bytes.
    ZT_Png_Image_Source(std::int32_t width, std::int32_t height, std::vector<std::uint8_t> rgba,
                        Pixels pixels = Pixels::colour);
    ~ZT_Png_Image_Source();

    ZT_Png_Image_Source(const ZT_Png_Image_Source&) = delete;
    ZT_Png_Image_Source& operator=(const ZT_Png_Image_Source&) = delete;

    std::int32_t width() const noexcept { return m_width; }
    std::int32_t height() const noexcept { return m_height; }

    // The record a device reads; its rectangle starts at columns and rows
    // (0, 0) and its image lands with its bottom-left pixel on device (0, 0).
    ZT_Image_Source& record() noexcept { return m_record; }
    // A shared image of kind 8 showing this source.
    const ZT_Shared_Image& shared_image() const noexcept { return m_shared; }

    // Numbers the source's columns from `left` and its rows from `top`.
    void set_origin(std::int32_t left, std::int32_t top) noexcept;
    // Where the bottom-left pixel lands: the transform of the record.
    void place(std::int32_t device_x, std::int32_t device_y) noexcept;

    // The n-th provider call from now on (1 = the next) fails this way.
    void fail_strip(std::int32_t n, Failure failure) noexcept;

    struct Delivery {
        ZT_Image_Strip_Request request; // as it came
        std::string refusal;            // empty when the strip was delivered
    };
    const std::vector<Delivery>& deliveries() const noexcept { return m_deliveries; }
    // What the device did wrong besides bad requests: busy flag, release.
    const std::vector<std::string>& faults() const noexcept { return m_faults; }
    std::size_t strips_out() const noexcept { return m_out.size(); }

  private:
    struct Held_Strip;

    static ZT_Image_Strip* provide(const ZT_Image_Strip_Request* request, void* user_data,
                                   void** context);
    static void give_back(ZT_Image_Strip* strip, void* user_data, void* context);

    ZT_Image_Strip* provide(const ZT_Image_Strip_Request& request, void** context);
    void give_back(ZT_Image_Strip* strip, void* context);
    // Null, with `held` deleted, when it cannot be kept.
    Held_Strip* hand_out(Held_Strip* held, void** context);
    void start_record();

    std::int32_t m_width = 0;
    std::int32_t m_height = 0;
    std::vector<std::uint8_t> m_rgba;
    Pixels m_pixels;
    ZT_Image_Source m_record{};
    ZT_Shared_Image_Data m_image_data{};
    ZT_Shared_Image m_shared{};

    std::int32_t m_calls = 0;
    std::int32_t m_fail_call = 0;
    Failure m_failure = Failure::none;
    std::vector<Delivery> m_deliveries;
    std::vector<std::string> m_faults;
    std::vector<Held_Strip*> m_out;
};
