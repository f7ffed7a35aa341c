// A rectangle on the media, in the units of its media description
// (millimetres, or device pixels when the description says so).
#pragma once

struct ZT_Media_Bounds {
    float x_min = 0.0f;
    float x_max = 0.0f;
    float y_min = 0.0f;
    float y_max = 0.0f;
    friend bool operator==(const ZT_Media_Bounds&, const ZT_Media_Bounds&) = default;
};
