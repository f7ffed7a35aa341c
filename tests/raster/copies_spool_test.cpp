// The copies spool: its path, its chunks and the replay of copies 2 and on.
#include "page_output_fixture.h"

#include "copies_spool.h"
#include "nothrow_allocation_fault.h"
#include "plot_output_name.h"
#include "progress_window.h"
#include "raster_state.h"
#include "resdll/resource.h"

#include "win32/automation.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Fills a Plot_Output_Name with the drive and the folder, cut to the folder's capacity minus one.
// It returns "<does not fit>" when compose_spool_path fails, so the cases can expect that text.
std::u16string spool_path_of(std::u16string_view drive, std::u16string_view folder) {
    Plot_Output_Name name;
    drive.copy(name.drive, drive.size());
    folder.copy(name.folder, std::min(folder.size(), plot_output_part_capacity - 1));
    WCHAR path[MAX_PATH];
    if (!compose_spool_path(name, path))
        return u"<does not fit>";
    return path;
}

TEST(Copies_Spool_Path, LiesInTheFolderOfTheOutputName) {
    struct Case {
        const char* name;
        std::u16string drive;
        std::u16string folder;
        std::u16string path;
    };
    // The 259 case is 1 + 248 + 1 + 9 ("velko.cpy") = 259 characters, which with its terminator
    // fills MAX_PATH's 260. One more folder character needs 261 and fails.
    const Case cases[] = {
        {"folder", u"", u"\\plots\\out\\", u"\\plots\\out\\velko.cpy"},
        {"drive and folder", u"C:", u"\\plots\\", u"C:\\plots\\velko.cpy"},
        {"empty output name: current folder", u"", u"", u"velko.cpy"},
        {"259 characters fit", u"", u"\\" + std::u16string(248, u'f') + u"\\",
         u"\\" + std::u16string(248, u'f') + u"\\velko.cpy"},
        {"260 characters do not fit", u"", u"\\" + std::u16string(249, u'f') + u"\\",
         u"<does not fit>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(spool_path_of(c.drive, c.folder), c.path) << c.name;
}

class Copies_Spool_Test : public Page_Output_Test {
  protected:
    // Prepares an empty page and opens the plotter I/O, so a replay has an open output to print
    // into.
    void SetUp() override {
        Page_Output_Test::SetUp();
        prepare_page({});
        ASSERT_TRUE(device->m_plotter_io->open());
    }
    std::u16string spool_name() const { return spool_folder_name() + u"velko.cpy"; }
    // Chunks as the callback and the chunk closes make them.
    void spool_chunks(const std::vector<std::string>& chunks) {
        for (std::size_t i = 0; i < chunks.size(); ++i) {
            if (i != 0)
                spool.close_chunk();
            spool.append(chunks[i].data(), static_cast<std::int32_t>(chunks[i].size()));
        }
    }

    // Held for the whole test. spool and progress refer into raster_state(), so the tests act on
    // the same objects that replay uses.
    const Page_Output_Scope page_output_scope;
    Copies_Spool& spool = raster_state().spool;
    Progress_Window& progress = raster_state().progress;
};

TEST_F(Copies_Spool_Test, KeepsEveryChunkInOrder) {
    // The second argument is the size of the chunk table: 8 entries here, and 2 in the full-table
    // test.
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"init", "", "band", "end!!"});
    // Four chunks make three closes. The offset is the bytes of the closed chunks, 4 + 0 + 4 = 8.
    // The max is the largest chunk, the open "end!!" of 5 bytes.
    EXPECT_EQ(raster_state().spool.spool_chunk_count, 3);
    EXPECT_EQ(raster_state().spool.spool_chunk_offset, 8);
    EXPECT_EQ(raster_state().spool.spool_chunk_max, 5);
    // The empty chunk keeps its own entry of size 0 and does not merge with a neighbour.
    EXPECT_EQ((std::vector<std::int32_t>(spool.spool_chunk_sizes.get(),
                                         spool.spool_chunk_sizes.get() + 4)),
              (std::vector<std::int32_t>{4, 0, 4, 5}));
    spool.close_file();
    std::ifstream file(spool_path(), std::ios::binary);
    // The file holds the chunks back to back with nothing between them; only the size table tells
    // where each one ends.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), "initbandend!!");
}

TEST_F(Copies_Spool_Test, FullChunkTableKeepsItsLastChunkOpen) {
    ASSERT_EQ(spool.open(spool_name().c_str(), 2), Copies_Spool::Open_Result::opened);
    // With two entries, "a" closes into entry 0. Later closes find the table full, so "b", "c" and
    // "d" add up in entry 1: 1 + 1 + 1 = 3, and the count stays 1.
    spool_chunks({"a", "b", "c", "d"});
    EXPECT_EQ(raster_state().spool.spool_chunk_count, 1);
    EXPECT_EQ(raster_state().spool.spool_chunk_sizes[1], 3);
}

TEST_F(Copies_Spool_Test, ReplaysEveryChunkForEachFurtherCopy) {
    device->m_copies = 3;
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"IJ", "B0", "B2", "TD"});
    spool.close_file();
    // With 3 copies, replay sends copies 2 and 3, so printed() shows the chunks twice.
    EXPECT_EQ(spool.replay(*device, progress), Replay_Result::replayed);
    EXPECT_EQ(printed(), "IJB0B2TD"
                         "IJB0B2TD");
}

TEST_F(Copies_Spool_Test, EachReplayedCopyRestartsTheRowBarAndAdvancesTheCopiesBar) {
    device->m_copies = 3;
    // 100 rows and 3 copies: the copies bar steps every third row or chunk.
    progress.open(IDD_SPOOL_STATUS_PRINTER, 100, 3);
    ASSERT_NE(progress.progress_bar_copies, nullptr);
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"IJ", "B0", "B2", "B4", "TD"});
    spool.close_file();
    ASSERT_EQ(spool.replay(*device, progress), Replay_Result::replayed);

    // Looks up a bar's state among the progress window's controls by its window handle. It returns
    // a default ControlState when the handle is absent, so the checks fail instead of reading
    // garbage.
    const auto bar = [&](HWND window) {
        for (const win32::automation::ControlState& state :
             win32::automation::controls(progress.progress_window))
            if (state.hwnd == window)
                return state;
        return win32::automation::ControlState{};
    };
    const auto rows = bar(progress.progress_bar_rows);
    // Five chunks make four closes, and the row bar's range is 4.
    EXPECT_EQ(rows.range_max, 4) << "the row bar runs over the chunks of a copy";
    EXPECT_LE(rows.position, 4) << "the steps of the last copy only";
    // Five chunks per copy with the count restarted: one step in each copy
    // (a count carried over would step three times).
    EXPECT_EQ(bar(progress.progress_bar_copies).position, 1 + 2);
}

TEST_F(Copies_Spool_Test, ReplayBufferThatCannotBeHadSendsNothing) {
    device->m_copies = 2;
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"IJ", "B0x", "TD"});
    spool.close_file();
    // "B0x" is the largest chunk at 3 bytes. Failing that allocation must stop the replay before
    // any chunk is sent, so printed() stays empty.
    nothrow_allocation_fault::fail_next_of_size(3); // the largest chunk
    EXPECT_EQ(spool.replay(*device, progress), Replay_Result::out_of_memory);
    EXPECT_TRUE(nothrow_allocation_fault::has_failed());
    // Clearing keeps the fault from hitting any later allocation in this test or its teardown.
    nothrow_allocation_fault::clear();
    EXPECT_EQ(printed(), "");
}

TEST_F(Copies_Spool_Test, ChunkTableThatCannotBeHadOpensNothing) {
    // Eight int32 sizes is the chunk table for a capacity of 8. The file must not exist
    // afterwards, so a failed table leaves no spool file.
    nothrow_allocation_fault::fail_next_of_size(8 * sizeof(std::int32_t));
    EXPECT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::out_of_memory);
    EXPECT_TRUE(nothrow_allocation_fault::has_failed());
    nothrow_allocation_fault::clear();
    EXPECT_FALSE(std::filesystem::exists(spool_folder / "velko.cpy"));
}

TEST_F(Copies_Spool_Test, CancelInTheSecondCopySendsTheJobEndOnce) {
    device->m_copies = 3;
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"IJ", "B0", "B2", "TD"});
    spool.close_file();
    // Copy 2 is the first replayed copy. The cancel comes before "B2", so "IJ" and "B0" have gone;
    // then only the closing "TD" is sent, once, and copy 3 never starts.
    abort->cancel_at_poll(3); // before the third chunk of copy 2
    EXPECT_EQ(spool.replay(*device, progress), Replay_Result::cancelled);
    EXPECT_EQ(printed(), "IJB0"
                         "TD");
}

TEST_F(Copies_Spool_Test, PageWithoutDrawingActionReplaysNothing) {
    device->m_copies = 2;
    // With no current driver the replay reports replayed but sends none of the spooled chunks.
    raster_state().current_driver = nullptr;
    ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
    spool_chunks({"IJ", "TD"});
    spool.close_file();
    EXPECT_EQ(spool.replay(*device, progress), Replay_Result::replayed);
    EXPECT_EQ(printed(), "");
}

TEST_F(Copies_Spool_Test, DamagedOrShortSpoolSendsNothingUnread) {
    struct Case {
        const char* name;
        std::function<void()> before_spooling;
        std::function<void()> after_closing;
        Replay_Result result;
        std::string printed;
    };
    const auto nothing = [] {};
    // A failed or short spool write makes the whole replay refused with nothing sent. Cutting the
    // file to 5 bytes leaves "IJB0T": "IJ" and "B0" are read whole and sent, while the short "TD"
    // is not. A missing file sends nothing.
    const Case cases[] = {
        {"a spool write fails", [] { win32::testing::fail_write_at(2); }, nothing,
         Replay_Result::spool_damaged, ""},
        {"a spool write is short", [] { win32::testing::short_write_at(2, 1); }, nothing,
         Replay_Result::spool_damaged, ""},
        {"the file lost its end", nothing,
         [this] { std::filesystem::resize_file(spool_path(), 5); }, Replay_Result::read_failed,
         "IJB0"},
        {"the file is gone", nothing, [this] { std::filesystem::remove(spool_path()); },
         Replay_Result::read_failed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->m_copies = 2;
        // Each case restarts the document and reopens the plotter I/O, so printed() holds only
        // this case's replay.
        device->m_plotter_io->start_document(nullptr);
        ASSERT_TRUE(device->m_plotter_io->open());
        ASSERT_EQ(spool.open(spool_name().c_str(), 8), Copies_Spool::Open_Result::opened);
        c.before_spooling();
        spool_chunks({"IJ", "B0", "TD"});
        spool.close_file();
        c.after_closing();
        EXPECT_EQ(spool.replay(*device, progress), c.result);
        EXPECT_EQ(printed(), c.printed);
        // Clears the injected write faults, so they do not carry over into the next case.
        win32::testing::reset();
    }
}

TEST_F(Copies_Spool_Test, FailedOpenLeavesNothingOpen) {
    const std::u16string missing = spool_folder_name() + u"missing\\velko.cpy";
    // The folder "missing" does not exist, so creating the file fails.
    EXPECT_EQ(spool.open(missing.c_str(), 8), Copies_Spool::Open_Result::file_failed);
    EXPECT_FALSE(raster_state().spool.spool_file.is_open());
    EXPECT_FALSE(spool.spool_chunk_sizes);
    // An append after a failed open must do nothing visible and must not create the missing
    // folder.
    spool.append("lost", 4);
    EXPECT_FALSE(std::filesystem::exists(spool_folder / "missing"));
}

} // namespace
