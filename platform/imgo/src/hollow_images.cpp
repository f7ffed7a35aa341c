#include "imgo/hollow_images.h"

#include "hollow_images_asked.h"

#include <atomic>

namespace Imgo {

namespace {

// Scopes alive; they may nest.
std::atomic<unsigned> g_hollow_scopes{0};

} // namespace

HollowImages::HollowImages() noexcept {
    ++g_hollow_scopes;
}

HollowImages::~HollowImages() {
    --g_hollow_scopes;
}

bool hollowImagesAsked() noexcept {
    return g_hollow_scopes.load() != 0;
}

} // namespace Imgo
