// Asks an image source for strips the way a device does: requests filled
// from the source record, the busy flag around each call, every strip
// given back.
#pragma once

#include "odrin/image_source.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace render_test {

// Builds a one-strip request (strip 1 of 1) whose area spans the record's full left-to-right width
// and the rows first_row..last_row; valid_area is the same area, the scale is 1.0, the serial is a
// fixed 7, and the id, flags and transform are copied from the record.
inline ZT_Image_Strip_Request request_for(const ZT_Image_Source& record, std::int16_t bits,
                                          std::int32_t storage_code, std::int32_t first_row,
                                          std::int32_t last_row) {
    ZT_Image_Strip_Request request{};
    request.area = {record.left, first_row, record.right, last_row};
    request.valid_area = request.area;
    request.source_id = record.source_id;
    request.storage_code = storage_code;
    request.source_flags = static_cast<std::int16_t>(record.source_flags);
    request.bits_per_pixel = bits;
    request.serial = 7;
    request.scale = 1.0;
    request.transform = record.transform;
    request.strip_count = 1;
    request.strip_number = 1;
    return request;
}

// Holds one strip from the record's provider for its lifetime: the constructor sets busy and then
// calls the provider, and the destructor clears busy and hands the strip back to the record's
// release.
class Fetched_Strip {
  public:
    Fetched_Strip(ZT_Image_Source& record, const ZT_Image_Strip_Request& request)
        : m_record(record) {
        record.busy = 1;
        m_strip = record.provider(&request, record.user_data, &record.context);
    }
    ~Fetched_Strip() {
        // Only a strip the provider actually returned is released, so a null result never reaches
        // release.
        if (m_strip) {
            m_record.busy = 0;
            m_record.release(m_strip, m_record.user_data, m_record.context);
        }
    }
    // Copying is disabled so each fetched strip is released exactly once.
    Fetched_Strip(const Fetched_Strip&) = delete;
    Fetched_Strip& operator=(const Fetched_Strip&) = delete;

    const ZT_Image_Strip* get() const noexcept { return m_strip; }
    const ZT_Image_Strip* operator->() const noexcept { return m_strip; }

    // The strip's bytes, rows one after the other.
    std::vector<std::uint8_t> bytes() const {
        if (!m_strip || !m_strip->data)
            return {};
        // Size is rows times stride, so any per-row padding is included; for example, 3 rows with
        // a stride of 16 copy 48 bytes. The product is taken in std::size_t.
        const std::size_t size = std::size_t(m_strip->rows) * m_strip->stride;
        return std::vector<std::uint8_t>(m_strip->data, m_strip->data + size);
    }

  private:
    // Held by reference, so the record must outlive this object, because the destructor writes
    // busy and calls release through it.
    ZT_Image_Source& m_record;
    ZT_Image_Strip* m_strip = nullptr;
};

} // namespace render_test
