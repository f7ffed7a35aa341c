// The page image holder: one image of the imaging library and its write
// context. It reports nothing itself; callers test has_image, the image's
// validity and has_context after a creation.
#pragma once

#include <imgo/data_model.h>
#include <imgo/image.h>
#include <imgo/image_context.h>

#include <array>
#include <cstdint>
#include <memory>

class Raster_Buffer {
  public:
    using Palette = std::array<Imgo::RgbColor, 256>;

    Raster_Buffer() = default;
    virtual ~Raster_Buffer();

    Raster_Buffer(const Raster_Buffer&) = delete;
    Raster_Buffer& operator=(const Raster_Buffer&) = delete;

    // Replaces what the holder holds by a cleared 8-bit image whose index i
    // shows table entry i.
    void create_indexed8(std::int32_t width, std::int32_t height, const Palette& table);
    // Replaces what the holder holds by a cleared image of the bits-per-pixel
    // code `kind` (0: 1 bit, 1: 8 bits, 3: 32 bits) and the data type code.
    void create(std::int32_t width, std::int32_t height, std::int32_t kind, std::int32_t data_type);
    // Context first, then the image; safe when empty.
    void release() noexcept;

    bool has_image() const noexcept { return image != nullptr; }
    bool has_context() const noexcept { return context != nullptr; }

    std::int32_t get_width() const noexcept { return width; }
    std::int32_t get_height() const noexcept { return height; }
    Imgo::Image* get_image() const noexcept { return image.get(); }

    // Column x from the left, row y from the top. Without a context nothing
    // is written.
    void put1(std::int32_t x, std::int32_t y, std::int32_t value) noexcept {
        if (context)
            context->put1(x, y, value);
    }
    void put8(std::int32_t x, std::int32_t y, std::uint8_t value) noexcept {
        if (context)
            context->put8(x, y, value);
    }
    void put32(std::int32_t x, std::int32_t y, std::uint32_t value) noexcept {
        if (context)
            context->put32(x, y, value);
    }
    // Value i goes to column x + i.
    void put8_span(std::int32_t x, std::int32_t y, std::int32_t count,
                   const std::uint8_t* values) noexcept;
    void put32_span(std::int32_t x, std::int32_t y, std::int32_t count,
                    const std::uint32_t* values) noexcept;
    // count pixels of row y from column x on, in the image's row format.
    void putRow(std::int32_t x, std::int32_t y, std::int32_t count, const void* data) noexcept;

  private:
    template <class Value>
    void put_span(std::int32_t x, std::int32_t y, std::int32_t count, const Value* values) noexcept;
    // The steps after the data model is made.
    void make_image(std::int32_t new_width, std::int32_t new_height);

    std::int32_t width = 0;
    std::int32_t height = 0;
    std::unique_ptr<Imgo::DataModel> data_model; // only while an image is being made
    std::unique_ptr<Imgo::Image> image;
    std::unique_ptr<Imgo::ImageContext> context;
};
