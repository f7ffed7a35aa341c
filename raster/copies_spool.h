// The copies spool: the print module's output of a page, kept in the file
// "velko.cpy" in chunks (one per entry-point call or row) so that copies 2
// and on are replayed without running the print module again.
#pragma once

#include "win32/types.h"

#include <cstdint>

class Progress_Window;
class RASTER_Driver;
struct Plot_Output_Name;

// Process-wide state of the page in output; none outside a page with copies.
extern HANDLE spool_file;                 // INVALID_HANDLE_VALUE when none
extern std::int32_t* spool_chunk_sizes;   // bytes of each chunk; null when none
extern std::int32_t spool_chunk_capacity; // entries of spool_chunk_sizes
extern std::int32_t spool_chunk_count;    // index of the open chunk
extern std::int32_t spool_chunk_offset;   // where the open chunk starts in the file
extern std::int32_t spool_chunk_max;      // size of the largest chunk so far
// Set when bytes handed over did not all reach the file (or its chunk
// bookkeeping would overflow): the spool can no longer be replayed.
extern bool spool_damaged;

inline constexpr const WCHAR* spool_file_name = u"velko.cpy";

// The drive and folder of the output name followed by "velko.cpy"; false
// (and an empty path) when that does not fit MAX_PATH characters.
bool compose_spool_path(const Plot_Output_Name& name, WCHAR (&path)[MAX_PATH]);

// Appends the bytes to the open spool file and counts them in the open
// chunk; nothing without a spool file.
void spool_output(const void* bytes, std::int32_t count) noexcept;
// The open chunk is complete: the next one starts after it. Without a chunk
// table only the index moves; a full table keeps its last chunk open.
void close_output_chunk() noexcept;

enum class Replay_Result {
    replayed,      // every copy sent
    cancelled,     // stopped at the user's cancel; the job's end was sent once more
    spool_damaged, // the spool does not hold what the module handed over
    read_failed,   // the spool file could not be opened or read back
    out_of_memory, // no read buffer
};

// Owns the spool of one page: the file and the chunk table.
class Copies_Spool {
  public:
    Copies_Spool() noexcept;
    // Closes the file and frees the table; the file stays on disk.
    ~Copies_Spool();

    Copies_Spool(const Copies_Spool&) = delete;
    Copies_Spool& operator=(const Copies_Spool&) = delete;

    enum class Open_Result { opened, file_failed, out_of_memory };
    // Creates (replacing) the spool file at `path`, for reading and writing
    // and shared for both, and a chunk table of `chunks` entries; the first
    // chunk starts empty. On failure nothing stays open.
    Open_Result open(const WCHAR* path, std::int32_t chunks);
    void close_file() noexcept;

    // Sends the spooled chunks again through `driver`, once for each of the
    // copies 2 to the driver's m_copies, stepping `progress` once per chunk.
    // Requires the file to be closed.
    Replay_Result replay(RASTER_Driver& driver, Progress_Window& progress) const;

  private:
    void release() noexcept;

    WCHAR m_path[MAX_PATH] = {};
};
