// The device's writes onto the plot output and the print module's callback.
#include "page_output_fixture.h"

#include "copies_spool.h"
#include "output_callback.h"
#include "raster_state.h"
#include "throwing_abort.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

class Output_Callback_Test : public Page_Output_Test {
  protected:
    void SetUp() override {
        Page_Output_Test::SetUp();
        // Opening the plot output here lets each test call the callback or write_output directly,
        // without going through end_picture.
        prepare_page({});
        ASSERT_TRUE(device->m_plotter_io->open());
    }
    // The callback gets a null context and the bytes as a pointer and an int32 length. The tests
    // below expect 1 from it in every case, even when nothing reaches the output.
    std::int32_t hand_over(std::string_view bytes) {
        return print_module_write_callback(nullptr, bytes.data(),
                                           static_cast<std::int32_t>(bytes.size()));
    }
};

TEST_F(Output_Callback_Test, WritesThroughTheCurrentDriver) {
    EXPECT_EQ(hand_over("PWG"), 1);
    EXPECT_EQ(hand_over("data"), 1);
    EXPECT_EQ(printed(), "PWGdata");
}

TEST_F(Output_Callback_Test, PageWithoutDrawingActionSendsNothing) {
    raster_state().current_driver = nullptr;
    EXPECT_EQ(hand_over("PWG"), 1);
    EXPECT_EQ(printed(), "");
}

// With a 2-byte limit, the 3-byte write delivers "ab", latches m_write_failed and reports one
// output failure. After limit_writes(-1), write_output answers 0 and the callback passes nothing
// on, so "ab" stays all that is printed.
TEST_F(Output_Callback_Test, ShortWriteLatchesAndSkipsTheRestOfThePage) {
    sinks.limit_writes(2);
    EXPECT_EQ(device->write_output("abc", 3), 1);
    EXPECT_TRUE(device->m_write_failed);
    EXPECT_EQ(abort->output_failures(), 1);
    sinks.limit_writes(-1);
    EXPECT_EQ(device->write_output("def", 3), 0);
    EXPECT_EQ(hand_over("ghi"), 1);
    EXPECT_EQ(printed(), "ab");
    EXPECT_EQ(abort->output_failures(), 1) << "reported once";
}

// The closed output makes the write fail, and the abort object throws while the failure is
// handled. The callback must still answer 1 and keep the exception on its side.
TEST_F(Output_Callback_Test, NothingThrownCrossesIntoThePrintModule) {
    Throwing_Abort failing([] { throw std::runtime_error("poll failed"); });
    device->m_abort_object = &failing;
    device->m_plotter_io->close();
    EXPECT_EQ(hand_over("abc"), 1);
    // `failing` ends with this scope, so the device must not keep pointing at it.
    device->m_abort_object = nullptr;
}

TEST_F(Output_Callback_Test, WriteWithoutAbortObjectStillLatches) {
    device->m_abort_object = nullptr;
    device->m_plotter_io->close();
    EXPECT_EQ(device->write_output("abc", 3), 1);
    EXPECT_TRUE(device->m_write_failed);
}

TEST_F(Output_Callback_Test, SpoolsWhateverReachesThePlotOutput) {
    const Page_Output_Scope page_output_scope;
    ASSERT_EQ(raster_state().spool.open((spool_folder_name() + u"velko.cpy").c_str(), 4),
              Copies_Spool::Open_Result::opened);
    // With the plot output taking no bytes and then no current driver, the 3 and 2 bytes still
    // land in the spool as one 5-byte chunk. The empty write and the null write of length 5 add
    // nothing to it.
    sinks.limit_writes(0);
    hand_over("abc");
    raster_state().current_driver = nullptr;
    hand_over("de");
    EXPECT_EQ(hand_over(""), 1);
    EXPECT_EQ(print_module_write_callback(nullptr, nullptr, 5), 1);
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(raster_state().spool.spool_chunk_sizes[0], 5)
        << "the spool fills though the plot output failed";
}

} // namespace
