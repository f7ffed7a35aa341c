/*
 * Records the bytes of a job's first copy to a spool file in the output folder and plays them back
 * for every further copy. open creates the file and a zeroed table of chunk sizes; append writes
 * bytes and adds them to the current chunk; close_chunk starts the next. replay reads the chunks
 * back in order, one progress step per chunk, and still sends the last chunk when the job is
 * cancelled.
 */
#include "copies_spool.h"

#include "plot_output_name.h"
#include "progress_window.h"
#include "raster_driver.h"
#include "raster_state.h"

#include "win32/file.h"
#include "win32/path.h"
#include "win32/wstring.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

constexpr std::int32_t int32_max = std::numeric_limits<std::int32_t>::max();

bool seek(const File_Handle& file, std::int32_t offset) noexcept {
    // The offset is absolute and a signed 32-bit value, so append keeps every chunk's start within
    // that range.
    return SetFilePointer(file.get(), offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

// True only when all `count` bytes were read.
bool read(const File_Handle& file, std::uint8_t* buffer, std::int32_t count) noexcept {
    if (count == 0)
        return true;
    DWORD read = 0;
    return ReadFile(file.get(), buffer, static_cast<DWORD>(count), &read, nullptr) &&
           read == static_cast<DWORD>(count);
}

// Makes room for a spool of our own: an earlier spool is removed, so that
// the new one is created, never opened. A link is neither followed nor
// removed.
bool remove_earlier_spool(const WCHAR* path) noexcept {
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return true; // nothing there, or the creation tells why not
    // A directory or reparse point at the path is refused rather than removed, and open then
    // fails.
    if (attributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY))
        return false;
    return DeleteFileW(path) != FALSE;
}

} // namespace

bool compose_spool_path(const Plot_Output_Name& name, WCHAR (&path)[MAX_PATH]) {
    // The spool is named spool_file_name, with no extension, in the output name's drive and
    // folder; a result too long for MAX_PATH fails.
    return _wmakepath_s(path, MAX_PATH, name.drive, name.folder, spool_file_name, nullptr) == 0;
}

void Copies_Spool::append(const void* bytes, std::int32_t count) noexcept {
    if (!spool_file.is_open() || spool_damaged || bytes == nullptr || count <= 0)
        return;
    DWORD written = 0;
    if (!WriteFile(spool_file.get(), bytes, static_cast<DWORD>(count), &written, nullptr) ||
        written != static_cast<DWORD>(count))
        spool_damaged = true;
    if (!spool_chunk_sizes)
        return;
    std::int32_t& size = spool_chunk_sizes[spool_chunk_count];
    // Neither the chunk size nor the chunk's offset plus that size may pass the 32-bit maximum,
    // since replay seeks with it. Example: at offset int32_max - 100 with size 60, adding 41 marks
    // the spool damaged.
    if (size > int32_max - count || spool_chunk_offset > int32_max - size - count) {
        spool_damaged = true;
        return;
    }
    size += count;
    spool_chunk_max = std::max(spool_chunk_max, size);
}

void Copies_Spool::close_chunk() noexcept {
    if (!spool_chunk_sizes) {
        if (spool_chunk_count < int32_max)
            ++spool_chunk_count;
        return;
    }
    // Once the last entry is reached the count stops, and later bytes add to that entry. Example:
    // capacity 3 closes chunks 0 and 1, then stays at 2.
    if (spool_chunk_count + 1 >= spool_chunk_capacity)
        return;
    spool_chunk_offset += spool_chunk_sizes[spool_chunk_count];
    ++spool_chunk_count;
    spool_chunk_sizes[spool_chunk_count] = 0;
}

Copies_Spool::Open_Result Copies_Spool::open(const WCHAR* path, std::int32_t chunks) {
    reset();
    const std::int32_t entries = std::max(chunks, 1);
    std::unique_ptr<std::int32_t[]> table(new (std::nothrow) std::int32_t[entries]());
    if (!table)
        return Open_Result::out_of_memory;
    if (wcscpy_s(spool_path, MAX_PATH, path) != 0 || !remove_earlier_spool(spool_path))
        return Open_Result::file_failed;
    // CREATE_NEW does not follow a link planted after the removal.
    File_Handle file(CreateFileW(spool_path, GENERIC_READ | GENERIC_WRITE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, CREATE_NEW,
                                 FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open())
        return Open_Result::file_failed;
    spool_file = std::move(file);
    spool_chunk_sizes = std::move(table);
    spool_chunk_capacity = entries;
    return Open_Result::opened;
}

Replay_Result Copies_Spool::replay(RASTER_Driver& driver, Progress_Window& progress) const {
    if (spool_damaged)
        return Replay_Result::spool_damaged;
    if (!spool_chunk_sizes)
        return Replay_Result::read_failed;
    const std::unique_ptr<std::uint8_t[]> buffer(
        new (std::nothrow) std::uint8_t[static_cast<std::size_t>(std::max(spool_chunk_max, 1))]);
    if (!buffer)
        return Replay_Result::out_of_memory;
    const File_Handle file(CreateFileW(spool_path, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                       OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open())
        return Replay_Result::read_failed;

    // Bytes that were not read back are never sent.
    const auto send_chunk = [&](std::int32_t chunk) {
        const std::int32_t size = spool_chunk_sizes[chunk];
        if (!read(file, buffer.get(), size))
            return false;
        // The chunk is read even when no driver is current, which keeps the file position in step
        // with the chunk index.
        if (raster_state().current_driver != nullptr)
            driver.write_output(buffer.get(), size);
        return true;
    };

    // Copies from the second on are replayed, each from the file's start.
    for (std::int32_t copy = 2; copy <= driver.m_copies; ++copy) {
        if (!seek(file, 0))
            return Replay_Result::read_failed;
        progress.restart_rows(spool_chunk_count);
        // The bound is inclusive because spool_chunk_count indexes the last chunk, which is still
        // open when recording stops.
        for (std::int32_t chunk = 0; chunk <= spool_chunk_count; ++chunk) {
            if (driver.is_cancelled() != 0) {
                // The printer still receives the end of the job.
                if (!seek(file, spool_chunk_offset) || !send_chunk(spool_chunk_count))
                    return Replay_Result::read_failed;
                return Replay_Result::cancelled;
            }
            progress.row_step();
            if (!send_chunk(chunk))
                return Replay_Result::read_failed;
        }
    }
    return Replay_Result::replayed;
}
