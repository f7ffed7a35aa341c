/*
 * Serves an RGBA image, from a PNG file or from given bytes, to a device through the image-source
 * provider and release callbacks, and records what the device does. The constructors fill m_record
 * and the shared image data that points at it. The device calls provide with each strip request:
 * the request is checked against the record, written into a Held_Strip and handed out, and
 * give_back finds that strip and deletes it. Protocol faults go to m_faults, each request and its
 * refusal go to m_deliveries, and fail_strip injects a failure into a later call.
 */
#include "odrin/png_image_source.h"

#include "png_file.h"
#include "render_errors.h"
#include "strip_writer.h"

#include <algorithm>
#include <cstring>
#include <new>

using namespace odrin::render;

// Owns a strip handed to the device together with the bytes its data points at; the device gets
// &strip, and on release the object is found again by that address.
struct ZT_Png_Image_Source::Held_Strip {
    ZT_Image_Strip strip{};
    Strip_Bytes bytes;
};

namespace {

// The fields a device copies from the record into every request.
std::string copied_field_fault(const ZT_Image_Strip_Request& request,
                               const ZT_Image_Source& record) {
    // Returns the first mismatch as text, or empty when the request copies the record and is
    // otherwise well formed.
    if (request.source_id != record.source_id)
        return "source id not copied";
    if (request.source_flags != static_cast<std::int16_t>(record.source_flags))
        return "source flags not copied";
    if (std::memcmp(&request.transform, &record.transform, sizeof record.transform) != 0)
        return "transform not copied";
    if (request.scale != 1.0)
        return "scale is not 1";
    if (std::memcmp(&request.area, &request.valid_area, sizeof request.area) != 0)
        return "the two areas differ";
    if (request.serial == 0)
        return "serial 0";
    if (request.strip_count < 1 || request.strip_number < 1 ||
        request.strip_number > request.strip_count)
        return "strip number outside 1 .. strip count";
    return {};
}

} // namespace

ZT_Png_Image_Source::ZT_Png_Image_Source(const std::string& path, Pixels pixels)
    : m_pixels(pixels) {
    Rgba_Image image = read_png_rgba(path);
    m_width = image.width;
    m_height = image.height;
    m_rgba = std::move(image.rgba);
    start_record();
}

ZT_Png_Image_Source::ZT_Png_Image_Source(std::int32_t width, std::int32_t height,
                                         std::vector<std::uint8_t> rgba, Pixels pixels)
    : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_pixels(pixels) {
    // The 64-bit product cannot overflow for positive int32 sizes; for example, 2 by 3 pixels
    // needs exactly 24 bytes.
    if (width < 1 || height < 1 ||
        std::uint64_t(width) * std::uint64_t(height) * 4 != m_rgba.size())
        throw_render_error(invalid_data, u"ZT_Png_Image_Source::ZT_Png_Image_Source",
                           u"image sizes do not match its bytes");
    start_record();
}

// Strips the device never gave back are freed here.
ZT_Png_Image_Source::~ZT_Png_Image_Source() {
    for (Held_Strip* held : m_out)
        delete held;
}

void ZT_Png_Image_Source::start_record() {
    m_record.right = m_width - 1;
    m_record.bottom = m_height - 1;
    m_record.provider = &ZT_Png_Image_Source::provide;
    m_record.release = &ZT_Png_Image_Source::give_back;
    // The object's address serves as the source id, which copied_field_fault expects back in every
    // request.
    m_record.source_id = reinterpret_cast<std::uintptr_t>(this);
    m_record.user_data = this;
    // Source pixel (0, 0) maps to device (0, 0).
    place(0, 0);

    m_image_data.source = &m_record;
    m_image_data.width = m_width;
    m_image_data.height = m_height;
    m_image_data.kind = ZT_Shared_Image_Data::kind_image_source;
    m_shared.data = &m_image_data;
}

void ZT_Png_Image_Source::set_origin(std::int32_t left, std::int32_t top) noexcept {
    const double* m = m_record.transform.m;
    // The device position of the current top-left corner is kept across the move. With the
    // transform from place(0, 0) and left 0, set_origin(10, 20) gives translations -10 and -20, so
    // source pixel (10, 20) still lands on device (0, 0).
    const auto device_x = static_cast<std::int32_t>(m[2] + m_record.left);
    const auto device_y = static_cast<std::int32_t>(m[5] + m_record.top);
    m_record.left = left;
    m_record.top = top;
    m_record.right = left + m_width - 1;
    m_record.bottom = top + m_height - 1;
    place(device_x, device_y);
}

void ZT_Png_Image_Source::place(std::int32_t device_x, std::int32_t device_y) noexcept {
    m_record.transform = {
        {1, 0, double(device_x) - m_record.left, 0, 1, double(device_y) - m_record.top, 0, 0, 1}};
}

void ZT_Png_Image_Source::fail_strip(std::int32_t n, Failure failure) noexcept {
    // The count starts from now: with 3 calls made, fail_strip(2, f) makes call 5 fail. An n of 0
    // or less turns injection off, since calls are numbered from 1.
    m_fail_call = n > 0 ? m_calls + n : 0;
    m_failure = failure;
}

ZT_Image_Strip* ZT_Png_Image_Source::provide(const ZT_Image_Strip_Request* request, void* user_data,
                                             void** context) {
    auto* source = static_cast<ZT_Png_Image_Source*>(user_data);
    // Without a source nothing can be recorded, so the call just yields no strip.
    if (!source)
        return nullptr;
    if (!request || !context) {
        source->m_faults.push_back("provider called without a request or context");
        return nullptr;
    }
    return source->provide(*request, context);
}

void ZT_Png_Image_Source::give_back(ZT_Image_Strip* strip, void* user_data, void* context) {
    if (auto* source = static_cast<ZT_Png_Image_Source*>(user_data))
        source->give_back(strip, context);
}

ZT_Image_Strip* ZT_Png_Image_Source::provide(const ZT_Image_Strip_Request& request,
                                             void** context) {
    ++m_calls;
    if (m_record.busy != 1)
        m_faults.push_back("provider called with the busy flag clear");
    // Every call is recorded first, whether or not a strip comes back; the refusal reference stays
    // valid because nothing else is appended to m_deliveries before return.
    m_deliveries.push_back({request, {}});
    std::string& refusal = m_deliveries.back().refusal;

    // Only the chosen call gets the injected failure.
    const Failure failure = m_calls == m_fail_call ? m_failure : Failure::none;
    if (failure == Failure::no_strip) {
        refusal = "no strip (injected)";
        return nullptr;
    }
    // With nothrow, a lack of memory ends as a recorded refusal and a null strip instead of an
    // exception.
    auto* held = new (std::nothrow) Held_Strip;
    if (!held) {
        refusal = "no memory for the strip";
        return nullptr;
    }
    refusal = copied_field_fault(request, m_record);
    if (refusal.empty()) {
        const Strip_Image image{m_record, m_width, m_height, m_rgba.data(),
                                m_pixels == Pixels::two_level};
        refusal = write_strip(image, request, strip_byte_limit, held->bytes);
    }
    // A refused request still yields a strip, marked with a bad-request status.
    if (!refusal.empty())
        held->strip.request_status = ZT_Image_Strip::status_bad_request;
    if (failure == Failure::bad_request_status)
        held->strip.request_status = ZT_Image_Strip::status_bad_request;
    if (failure == Failure::delivery_status)
        held->strip.delivery_status = ZT_Image_Strip::status_no_memory;
    // An injected status failure counts as a refusal unless a real refusal is already recorded.
    if (failure != Failure::none && refusal.empty())
        refusal = "failed status (injected)";
    if (!hand_out(held, context)) {
        m_deliveries.back().refusal = "no memory for the strip";
        return nullptr;
    }
    return &held->strip;
}

ZT_Png_Image_Source::Held_Strip* ZT_Png_Image_Source::hand_out(Held_Strip* held, void** context) {
    try {
        // The strip is listed before the device sees it so that give_back can find it; if listing
        // fails, the strip is deleted and the call is refused.
        m_out.push_back(held);
    } catch (const std::bad_alloc&) {
        delete held;
        return nullptr;
    }
    // Empty bytes give a null data pointer rather than a pointer into an empty vector.
    held->strip.data = held->bytes.bytes.empty() ? nullptr : held->bytes.bytes.data();
    held->strip.stride = held->bytes.stride;
    held->strip.rows = held->bytes.rows;
    held->strip.width = held->bytes.width;
    *context = held;
    return held;
}

void ZT_Png_Image_Source::give_back(ZT_Image_Strip* strip, void* context) {
    // The busy flag is expected clear at release, just as provide expects it set.
    if (m_record.busy != 0)
        m_faults.push_back("release called with the busy flag set");
    const auto found = std::find_if(m_out.begin(), m_out.end(), [strip](const Held_Strip* held) {
        return &held->strip == strip;
    });
    if (found == m_out.end()) {
        m_faults.push_back("release of a strip not handed out");
        return;
    }
    // A mismatched context is recorded as a fault, but the strip is still freed.
    if (context != *found)
        m_faults.push_back("release with another context than the provider's");
    delete *found;
    m_out.erase(found);
}
