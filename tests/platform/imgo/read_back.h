// Reads images back through their row readers, as page output does.
#pragma once

#include <imgo/data_buffer.h>
#include <imgo/image.h>
#include <imgo/testing.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace imgo_test {

using Row = std::vector<std::uint8_t>;

// Every row of the rectangle, rowBytes each; empty when there is no reader.
inline std::vector<Row> read_rows(const Imgo::Image& image, Imgo::Size size, Imgo::Point offset) {
    std::vector<Row> rows;
    const auto reader = image.createRowReader(size, offset);
    if (!reader)
        return rows;
    Imgo::DataBuffer buffer(reader->rowBytes());
    while (reader->readRow(buffer))
        rows.emplace_back(buffer.data(), buffer.data() + reader->rowBytes());
    return rows;
}

inline std::vector<Row> read_all_rows(const Imgo::Image& image) {
    return read_rows(image, image.size(), {0, 0});
}

// One pixel: 0 or 1, a byte, or A<<24 | B<<16 | G<<8 | R.
inline std::uint32_t read_pixel(const Imgo::Image& image, int x, int y) {
    const std::vector<Row> rows = read_rows(image, {1, 1}, {x, y});
    if (rows.size() != 1)
        return 0xDEADBEEF;
    switch (image.bits()) {
    case 1:
        return rows[0][0] >> 7;
    case 8:
        return rows[0][0];
    default: {
        std::uint32_t value;
        std::memcpy(&value, rows[0].data(), 4);
        return value;
    }
    }
}

inline bool all_zero(const Imgo::Image& image) {
    const std::vector<Row> rows = read_all_rows(image);
    if (rows.size() != static_cast<std::size_t>(image.size().height))
        return false;
    for (const Row& row : rows)
        for (std::uint8_t byte : row)
            if (byte != 0)
                return false;
    return true;
}

inline constexpr std::size_t kUnlimited = SIZE_MAX;

// For the scope, allows `more_bytes` of storage beyond what is held now.
class StorageLimit {
  public:
    explicit StorageLimit(std::size_t more_bytes) {
        const std::size_t live = Imgo::testing::live_storage_bytes();
        Imgo::testing::set_storage_limit(more_bytes > SIZE_MAX - live ? SIZE_MAX
                                                                      : live + more_bytes);
    }
    ~StorageLimit() { Imgo::testing::set_storage_limit(SIZE_MAX); }
    StorageLimit(const StorageLimit&) = delete;
    StorageLimit& operator=(const StorageLimit&) = delete;
};

} // namespace imgo_test
