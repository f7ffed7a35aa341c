// The three plain image kinds, and images of them for tests.
#pragma once

#include <imgo/data_model.h>
#include <imgo/image.h>
#include <imgo/image_pixel.h>

#include <memory>

namespace imgo_test {

using Imgo::DataModelAttributes;

// One image kind: a name for failure messages, the data-type and bits-per-pixel codes passed to
// DataModel, and the bit count, which matches the code in each kind below.
struct Kind {
    const char* name;
    DataModelAttributes::DataType data_type;
    DataModelAttributes::BitsPerPixel code;
    int bits;
};

inline constexpr Kind kBilevel{"1-bit", DataModelAttributes::DataType::Bilevel,
                               DataModelAttributes::BitsPerPixel::One, 1};
inline constexpr Kind kGrey{"8-bit", DataModelAttributes::DataType::Grey,
                            DataModelAttributes::BitsPerPixel::Eight, 8};
inline constexpr Kind kRgba{"32-bit", DataModelAttributes::DataType::Rgba,
                            DataModelAttributes::BitsPerPixel::ThirtyTwo, 32};
// The three kinds in one array, for tests that repeat a check over every kind.
inline constexpr Kind kAllKinds[] = {kBilevel, kGrey, kRgba};

// A zero-filled image of the kind, valid or not.
inline std::unique_ptr<Imgo::Image> make_image(const Kind& kind, Imgo::Size size) {
    const Imgo::DataModel model(kind.data_type, kind.code, kind.bits);
    // The zero pixel takes the model's own pixel type, so the image accepts it as initial pixel
    // and starts all zero.
    Imgo::ImagePixel zero(model.pixelType());
    zero.setToZero();
    return std::make_unique<Imgo::Image>(size, model, zero, Imgo::DataModel::TileSize::WholeRows);
}

inline std::unique_ptr<Imgo::ImageContext> write_context(Imgo::Image& image) {
    // Write access with kVersion; image_tests expects another access value or version 3 to give
    // null.
    return image.createContext(Imgo::ImageContext::Access::Write, Imgo::ImageContext::kVersion);
}

} // namespace imgo_test
