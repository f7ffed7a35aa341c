// The copies spool: the print module's output of a page, kept in the file
// "velko.cpy" in chunks (one per entry-point call or row) so that copies 2
// and on are replayed without running the print module again.
#pragma once

#include "file_handle.h"

#include "win32/types.h"

#include <cstdint>
#include <memory>

class Progress_Window;
class RASTER_Driver;
struct Plot_Output_Name;

inline constexpr const WCHAR* spool_file_name = u"velko.cpy";

// The drive and folder of the output name followed by "velko.cpy"; false
// (and an empty path) when that does not fit MAX_PATH characters.
bool compose_spool_path(const Plot_Output_Name& name, WCHAR (&path)[MAX_PATH]);

enum class Replay_Result {
    replayed,      // every copy sent
    cancelled,     // stopped at the user's cancel; the job's end was sent once more
    spool_damaged, // the spool does not hold what the module handed over
    read_failed,   // the spool file could not be opened or read back
    out_of_memory, // no read buffer
};

// The spool of the page in output: the file and the chunk table. None
// outside a page with copies; the file itself stays on disk.
struct Copies_Spool {
    File_Handle spool_file;
    std::unique_ptr<std::int32_t[]> spool_chunk_sizes; // bytes of each chunk
    std::int32_t spool_chunk_capacity = 0;             // entries of spool_chunk_sizes
    std::int32_t spool_chunk_count = 0;                // index of the open chunk
    std::int32_t spool_chunk_offset = 0;               // where the open chunk starts in the file
    std::int32_t spool_chunk_max = 0;                  // size of the largest chunk so far
    // Set when bytes handed over did not all reach the file (or its chunk
    // bookkeeping would overflow): the spool can no longer be replayed.
    bool spool_damaged = false;
    WCHAR spool_path[MAX_PATH] = {};

    enum class Open_Result { opened, file_failed, out_of_memory };
    // Replaces any earlier spool: creates the spool file at `path` anew, for
    // reading and writing and shared for both, and a chunk table of `chunks`
    // entries; the first chunk starts empty. An earlier file of that name is
    // removed first; a link there, or a file that cannot be removed or
    // created, fails the open. On failure nothing stays open.
    Open_Result open(const WCHAR* path, std::int32_t chunks);
    void close_file() noexcept { spool_file.close(); }
    // Closes the file, frees the table and clears the bookkeeping.
    void reset() noexcept { *this = Copies_Spool{}; }

    // Appends the bytes to the open spool file and counts them in the open
    // chunk; nothing without a spool file.
    void append(const void* bytes, std::int32_t count) noexcept;
    // The open chunk is complete: the next one starts after it. Without a
    // chunk table only the index moves; a full table keeps its last chunk
    // open.
    void close_chunk() noexcept;

    // Sends the spooled chunks again through `driver`, once for each of the
    // copies 2 to the driver's m_copies, stepping `progress` once per chunk.
    // Requires the file to be closed.
    Replay_Result replay(RASTER_Driver& driver, Progress_Window& progress) const;
};
