// Images without their pixels, for an application that runs a page through
// a driver only to learn what the driver then asks of the printer. While a
// HollowImages lives, every image made is valid and of the size asked, but
// all its rows are one and the same row: a write to any row lands there and
// a reader reads it as every row, so its storage is one row. An image keeps
// the storage it was made with. Process-wide.
#pragma once

namespace Imgo {

class HollowImages {
  public:
    HollowImages() noexcept;
    ~HollowImages();

    HollowImages(const HollowImages&) = delete;
    HollowImages& operator=(const HollowImages&) = delete;
};

} // namespace Imgo
