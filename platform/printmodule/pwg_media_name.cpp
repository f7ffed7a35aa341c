/*
 * Maps sheet sizes in hundredths of a millimetre to PWG names and back, through libcups'
 * pwgMediaForSize and pwgMediaForPWG.
 */
#include "pwg_media_name.h"

#include <cups/cups.h>

#include <utility>

namespace pwg_media {

namespace {

bool is_custom(const pwg_media_t* media) {
    return std::string_view(media->pwg).starts_with("custom_");
}

// Hundredths of a millimetre as a name writes them: "210", "86.8", "86.78".
std::string millimetres(int hundredths) {
    // For example, 8678 gives "86" + ".7" + "8", 8680 gives "86.8" and 21000 gives "210"; trailing
    // zeros are never written.
    std::string text = std::to_string(hundredths / 100);
    const int fraction = hundredths % 100;
    if (fraction != 0) {
        text += '.' + std::to_string(fraction / 10);
        if (fraction % 10 != 0)
            text += std::to_string(fraction % 10);
    }
    return text;
}

} // namespace

std::string name_for_size(int width, int length) {
    const pwg_media_t* as_it_lies = pwgMediaForSize(width, length);
    if (as_it_lies == nullptr)
        return {};
    if (!is_custom(as_it_lies))
        return as_it_lies->pwg;
    const std::string custom = as_it_lies->pwg; // the next lookup reuses its buffer
    // A sheet lying landscape, such as 29700 by 21000, gets the standard name of its upright form.
    const pwg_media_t* turned = pwgMediaForSize(length, width);
    return turned != nullptr && !is_custom(turned) ? std::string(turned->pwg) : custom;
}

std::string size_text(std::string_view name, bool landscape) {
    const pwg_media_t* media = pwgMediaForPWG(std::string(name).c_str());
    if (media == nullptr)
        return {};
    int across = media->width;
    int down = media->length;
    // Swaps only when the orientation found differs from the one asked for; equal sides are never
    // swapped.
    if (landscape != (across > down))
        std::swap(across, down);
    return millimetres(across) + " x " + millimetres(down) + " mm";
}

} // namespace pwg_media
