// Whether an image made now is to be hollow (see imgo/hollow_images.h).
#pragma once

namespace Imgo {

bool hollowImagesAsked() noexcept;

} // namespace Imgo
