// The plot output: its target, writes through the sink, short writes,
// failed opens, documents, and the file sink through the Win32 calls.
#include "conf_fixture.h"

#include "odrin/document_info.h"
#include "odrin/output_testing.h"
#include "odrin/plotter_definition.h"
#include "odrin/plotter_io.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace {

using odrin::output_testing::Memory_Sink_Provider;

// Checks ZT_Plotter_IO. set_plotter_definition reads the output name and port from the
// definition's shoebox and chooses a target. open, write and close move bytes to the sink for that
// target, and start_document decides whether later opens append. Several tests capture output with
// a Memory_Sink_Provider declared in the test. Plotter_IO_File instead writes real files in a
// per-process temporary folder and injects short or failed writes through win32::testing. Failed
// opens are reported to the ZT_Error_Handler passed to the constructor.
class Plotter_IO : public Conf_Test {
  protected:
    // A definition whose shoebox names the output and the port.
    static std::unique_ptr<ZT_Std_Plotter_Definition> definition_for(const WCHAR* output,
                                                                     const WCHAR* port) {
        // set_shoebox copies the shoebox, so the local host part and shoebox may end with this
        // function.
        auto definition = std::make_unique<ZT_Std_Plotter_Definition>();
        ZT_Drafton_Shoebox host{ZT_String(output)};
        host.set_port_name(port);
        ZT_Shoebox shoebox;
        shoebox.set_drafton_shoebox(&host);
        definition->set_shoebox(&shoebox);
        return definition;
    }

    ZT_Smart_Pointer<ZT_Error_Handler> m_handler{new ZT_Error_Handler()};
};

// An output that names a file becomes the target. An output that ends in a separator, is a bare
// drive or is empty names no file, so the port is used instead.
TEST_F(Plotter_IO, TheTargetIsTheOutputFileOrElseThePort) {
    struct Case {
        const WCHAR* output;
        const WCHAR* expected_target;
    };
    const Case cases[] = {
        {u"C:\\plots\\site.prn", u"C:\\plots\\site.prn"},
        {u"site.prn", u"site.prn"},
        {u"C:\\plots\\", u"PORT1"},
        {u"/tmp/", u"PORT1"},
        {u"C:", u"PORT1"},
        {u"", u"PORT1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(narrow(c.output));
        ZT_Plotter_IO io(m_handler);
        // The definition returned by definition_for is a temporary destroyed at the end of this
        // statement, so io must keep the target it chose from it.
        EXPECT_TRUE(io.set_plotter_definition(definition_for(c.output, u"PORT1").get()));
        EXPECT_EQ(io.get_target(), c.expected_target);
    }
}

TEST_F(Plotter_IO, WritesReachTheSinkOfTheTarget) {
    Memory_Sink_Provider sinks;
    ZT_Plotter_IO io(m_handler);
    io.set_plotter_definition(definition_for(u"C:\\out\\a.prn", u"").get());
    // write returns the number of bytes taken, which is 0 before open and again after close.
    EXPECT_EQ(io.write("x", 1), 0) << "nothing is written before open";
    ASSERT_TRUE(io.open());
    EXPECT_EQ(io.write("\x1b@", 2), 2);
    EXPECT_EQ(io.write("data", 4), 4);
    EXPECT_EQ(io.write("ignored", 0), 0);
    io.close();
    EXPECT_EQ(io.write("late", 4), 0);
    // Only the two writes between open and close reach the sink, in order; the zero-length write
    // adds nothing.
    EXPECT_EQ(sinks.bytes_of(u"C:\\out\\a.prn"), std::string("\x1b@data"));
}

TEST_F(Plotter_IO, AShortWriteReportsTheBytesTaken) {
    Memory_Sink_Provider sinks;
    ZT_Plotter_IO io(m_handler);
    // The output name is empty, so the port LPT1 is the target.
    io.set_plotter_definition(definition_for(u"", u"LPT1").get());
    ASSERT_TRUE(io.open());
    // With the sink limited to 3 bytes, write passes that count on instead of reporting the 6 it
    // was asked for.
    sinks.limit_writes(3);
    EXPECT_EQ(io.write("abcdef", 6), 3);
    EXPECT_EQ(sinks.bytes_of(u"LPT1"), "abc");
}

TEST_F(Plotter_IO, AFailedOpenIsReportedToTheErrorHandler) {
    Memory_Sink_Provider sinks;
    struct Case {
        const char* name;
        const WCHAR* output;
        const WCHAR* port;
        const WCHAR* detail;
    };
    // A refused target and an output naming only a folder, with no port, each give exactly one
    // report with code 105. The report's detail is the refused name in one case and the text no
    // output target in the other.
    sinks.refuse_target(u"C:\\locked.prn");
    for (const Case& c : {Case{"refused file", u"C:\\locked.prn", u"", u"C:\\locked.prn"},
                          Case{"no target", u"C:\\folder\\", u"", u"no output target"}}) {
        SCOPED_TRACE(c.name);
        // A new handler per case keeps each case's report count at one.
        ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
        ZT_Plotter_IO io(handler);
        io.set_plotter_definition(definition_for(c.output, c.port).get());
        EXPECT_FALSE(io.open());
        EXPECT_FALSE(io.is_open());
        EXPECT_EQ(io.write("x", 1), 0);
        ASSERT_EQ(handler->get_reports().size(), 1u);
        EXPECT_EQ(handler->get_reports()[0].code, 105);
        EXPECT_EQ(handler->get_reports()[0].detail, c.detail);
    }
}

TEST_F(Plotter_IO, PagesOfOneDocumentAppendAndANewDocumentStartsAfresh) {
    Memory_Sink_Provider sinks;
    ZT_Plotter_IO io(m_handler);
    io.set_plotter_definition(definition_for(u"C:\\out\\doc.prn", u"").get());
    const ZT_Document_Info first(u"C:\\plots\\site.dwg");
    io.start_document(&first);
    EXPECT_EQ(io.get_document_name(), u"C:\\plots\\site.dwg");
    // In one document each open after the first appends, so page2 follows page1.
    // start_document(nullptr) begins a new document whose first open overwrites the file, which
    // leaves only next.
    for (const char* page : {"page1", "page2"}) {
        ASSERT_TRUE(io.open());
        io.write(page, 5);
        io.close();
    }
    EXPECT_EQ(sinks.bytes_of(u"C:\\out\\doc.prn"), "page1page2");
    io.start_document(nullptr);
    ASSERT_TRUE(io.open());
    io.write("next", 4);
    io.close();
    EXPECT_EQ(sinks.bytes_of(u"C:\\out\\doc.prn"), "next");
    // The recorded opens show the same sequence: append false, then true, then false.
    ASSERT_EQ(sinks.open_calls().size(), 3u);
    EXPECT_FALSE(sinks.open_calls()[0].append);
    EXPECT_TRUE(sinks.open_calls()[1].append);
    EXPECT_FALSE(sinks.open_calls()[2].append);
}

TEST_F(Plotter_IO, BindingWithoutAHostPartNamesNoOutput) {
    ZT_Plotter_IO io(m_handler);
    // Both null and a definition without a shoebox are refused, and no target is left set.
    EXPECT_FALSE(io.set_plotter_definition(nullptr));
    const ZT_Std_Plotter_Definition bare;
    EXPECT_FALSE(io.set_plotter_definition(&bare));
    EXPECT_TRUE(io.get_target().is_empty());
}

// SetUp makes a folder named after the process id, so parallel test processes do not share files.
// TearDown clears injected Win32 faults before removing the folder.
class Plotter_IO_File : public Plotter_IO {
  protected:
    void SetUp() override {
        Plotter_IO::SetUp();
        m_folder = std::filesystem::temp_directory_path() /
                   ("conf_tests_io_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
        m_file = m_folder / "plot.prn";
    }
    void TearDown() override {
        win32::testing::reset();
        std::filesystem::remove_all(m_folder);
        Plotter_IO::TearDown();
    }
    std::string file_bytes() const {
        // The file is read in binary mode, so the bytes compare exactly with what was written.
        std::ifstream in(m_file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::u16string file_name() const { return m_file.u16string(); }

    std::filesystem::path m_folder;
    std::filesystem::path m_file;
};

TEST_F(Plotter_IO_File, TheFileSinkWritesTheOutputFile) {
    ZT_Plotter_IO io(m_handler);
    io.set_plotter_definition(definition_for(file_name().c_str(), u"").get());
    // start_document comes before the first open, so the second open appends and the file reads
    // onetwo.
    io.start_document(nullptr);
    ASSERT_TRUE(io.open());
    EXPECT_EQ(io.write("one", 3), 3);
    io.close();
    ASSERT_TRUE(io.open());
    EXPECT_EQ(io.write("two", 3), 3);
    io.close();
    EXPECT_EQ(file_bytes(), "onetwo");
}

TEST_F(Plotter_IO_File, TheFileSinkPassesOnShortAndFailedWrites) {
    ZT_Plotter_IO io(m_handler);
    io.set_plotter_definition(definition_for(file_name().c_str(), u"").get());
    ASSERT_TRUE(io.open());
    // The injected short write lets only 2 of the 4 bytes through, and write reports 2. The
    // injected failure makes the next write report 0, so the file holds only ab.
    win32::testing::short_write_at(1, 2);
    EXPECT_EQ(io.write("abcd", 4), 2);
    win32::testing::fail_write_at(1);
    EXPECT_EQ(io.write("efgh", 4), 0);
    io.close();
    EXPECT_EQ(file_bytes(), "ab");
}

TEST_F(Plotter_IO_File, AFolderThatDoesNotExistCannotBeOpened) {
    ZT_Plotter_IO io(m_handler);
    const std::u16string missing = (m_folder / "missing" / "plot.prn").u16string();
    io.set_plotter_definition(definition_for(missing.c_str(), u"").get());
    // The folder of the output does not exist, so open fails and the handler receives one report.
    EXPECT_FALSE(io.open());
    EXPECT_EQ(m_handler->get_reports().size(), 1u);
}

} // namespace
