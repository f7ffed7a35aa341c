#include "palette.h"

namespace colorpicker {
namespace {

constexpr int hue_count = 24;
// Brightness in twentieths: 1.0, 0.65, 0.5, 0.3 and 0.15.
constexpr int brightness_twentieths[] = {20, 13, 10, 6, 3};

// The quarters (0 to 4) of red, green and blue at full saturation: one
// component full, one empty, the third stepping with the hue.
std::array<int, 3> hue_quarters(int hue) {
    const int step = hue % 4;
    switch (hue / 4) {
    case 0:
        return {4, step, 0};
    case 1:
        return {4 - step, 4, 0};
    case 2:
        return {0, 4, step};
    case 3:
        return {0, 4 - step, 4};
    case 4:
        return {step, 0, 4};
    default:
        return {4, 0, 4 - step};
    }
}

// HSV to a colour, each component cut to an integer: value v/20, saturation
// 1 or 1/2, the component's share of the hue q/4.
int hsv_color(const std::array<int, 3>& quarters, int v, bool pastel) {
    int color = 0;
    for (int channel = 0; channel < 3; ++channel) {
        // value x (1 - saturation + saturation x q/4), in 160ths
        const int q = quarters[channel];
        const int share = pastel ? v * (4 + q) : 2 * v * q;
        const int component = 255 * share / 160;
        color |= component << (8 * channel);
    }
    return color;
}

Palette make_palette() {
    Palette colors{0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00,
                   0xFF0000, 0xFF00FF, 0x000000, 0xFEFEFE, 0xFDFDFD};
    int index = 10;
    for (int hue = 0; hue < hue_count; ++hue) {
        const auto quarters = hue_quarters(hue);
        for (int v : brightness_twentieths) {
            int full = hsv_color(quarters, v, false);
            // The pure hues at full brightness keep 1 for 0, to differ from
            // the basic colours.
            if (v == 20 && hue % 4 == 0)
                for (int channel = 0; channel < 3; ++channel)
                    if (((full >> (8 * channel)) & 0xFF) == 0)
                        full |= 1 << (8 * channel);
            colors[index++] = full;
            colors[index++] = hsv_color(quarters, v, true);
        }
    }
    for (int grey : {0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFC})
        colors[index++] = grey * 0x010101;
    return colors;
}

} // namespace

const Palette& palette() {
    static const Palette colors = make_palette();
    return colors;
}

} // namespace colorpicker
