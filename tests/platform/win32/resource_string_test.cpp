/*
 * Checks LoadStringW against two built modules: the resource library, and a module that holds only
 * the driver's resources. The fixture loads both modules for each test and frees them when it is
 * destroyed. The tests cover texts found with their lengths, ids that give nothing, buffers too
 * short for a text, the size-zero form that hands back a pointer into the resource, and refused
 * buffers. Each text case compares both the count returned and the text read up to its terminator.
 */
#include "resource_test_modules.h"
#include "win32/resource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace {

using resource_test::driver_resources_path;
using resource_test::load;
using resource_test::LoadedModule;
using resource_test::resource_library_path;

// Several tests share this text, and its length sets the sizes in the short-buffer cases.
constexpr std::u16string_view color_system_text = u"Invalid color system or palette depth";

class LoadStringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Asserting here stops the test before any case uses a null module handle.
        ASSERT_TRUE(resource_library) << "cannot load the resource library";
        ASSERT_TRUE(driver) << "cannot load the module with the driver's resources";
    }

    LoadedModule resource_library = load(resource_library_path());
    LoadedModule driver = load(driver_resources_path());
};

TEST_F(LoadStringTest, ReadsTheTextsOfTheBuiltModules) {
    struct Case {
        const char* name;
        HMODULE module;
        UINT id;
        std::u16string_view text;
    };
    const Case cases[] = {
        {"maker-line format", resource_library.get(), 2, u" - by %s"},
        {"first message", resource_library.get(), 100, u"INTERNAL ERROR - Memory allocation"},
        {"colour system message", resource_library.get(), 116, color_system_text},
        {"last message", resource_library.get(), 117,
         u"Virtual Memry Low - Free Space on System Drive"},
        {"first colour name", driver.get(), 3, u"White"},
        {"last basic colour name", driver.get(), 10, u"Black"},
        {"other colours entry", driver.get(), 11, u"Other Colors"},
    };
    for (const Case& c : cases) {
        // 4096 characters leave room for every text listed, so none of them is cut.
        std::array<WCHAR, 4096> buffer{};
        const int count =
            LoadStringW(c.module, c.id, buffer.data(), static_cast<int>(buffer.size()));
        // The count leaves out the terminator, so it must equal the size of the expected view.
        EXPECT_EQ(count, static_cast<int>(c.text.size())) << c.name;
        EXPECT_EQ(std::u16string_view(buffer.data()), c.text) << c.name;
    }
}

TEST_F(LoadStringTest, MissingStringsGiveAnEmptyText) {
    struct Case {
        const char* name;
        HMODULE module;
        UINT id;
    };
    // String ids are grouped sixteen to a block, so id 3 shares block 1 with id 2, and id 50 falls
    // in block 4, which holds no strings. Cut to 16 bits, 0x10003 would be 3, which the driver
    // module answers with a colour name, so a result of 0 shows that the high bits are not
    // dropped.
    const Case cases[] = {
        {"empty slot of a present block", resource_library.get(), 3},
        {"id 0", resource_library.get(), 0},
        {"block without strings", resource_library.get(), 50},
        {"after the last message", resource_library.get(), 118},
        {"colour name not in the library", resource_library.get(), 4},
        {"message not in the driver", driver.get(), 116},
        {"id beyond 16 bits", driver.get(), 0x10003},
        {"unknown module handle", reinterpret_cast<HMODULE>(0x1000), 3},
    };
    for (const Case& c : cases) {
        std::array<WCHAR, 16> buffer;
        // The 'x' fill shows that even a miss writes a terminator at the start.
        buffer.fill(u'x');
        EXPECT_EQ(LoadStringW(c.module, c.id, buffer.data(), static_cast<int>(buffer.size())), 0)
            << c.name;
        EXPECT_EQ(buffer[0], u'\0') << c.name;
    }
}

TEST_F(LoadStringTest, ShortBuffersGetACutTerminatedText) {
    struct Case {
        const char* name;
        int size;
        std::u16string_view expected;
    };
    // The size counts the terminator, so a size of n copies at most n - 1 characters: for the text
    // of length L, size L gives its first L - 1 characters and size L + 1 gives the whole text.
    const Case cases[] = {
        {"room for the terminator only", 1, u""},
        {"one character", 2, u"I"},
        {"one short of the text", static_cast<int>(color_system_text.size()),
         color_system_text.substr(0, color_system_text.size() - 1)},
        {"exactly the text", static_cast<int>(color_system_text.size()) + 1, color_system_text},
    };
    for (const Case& c : cases) {
        std::array<WCHAR, 64> buffer;
        buffer.fill(u'#');
        const int count = LoadStringW(resource_library.get(), 116, buffer.data(), c.size);
        EXPECT_EQ(count, static_cast<int>(c.expected.size())) << c.name;
        EXPECT_EQ(std::u16string_view(buffer.data()), c.expected) << c.name;
        // Every character from index size onward must keep its '#', so nothing was written beyond
        // the size passed.
        EXPECT_TRUE(
            std::all_of(buffer.begin() + c.size, buffer.end(), [](WCHAR w) { return w == u'#'; }))
            << c.name << ": written past the buffer";
    }
}

TEST_F(LoadStringTest, SizeZeroGivesAPointerToTheResourceText) {
    // With size 0, LoadStringW stores a pointer to the text inside the resource instead of copying
    // it, so the buffer only needs room for one pointer, which memcpy reads out.
    WCHAR buffer[sizeof(const WCHAR*) / sizeof(WCHAR)];
    const int length = LoadStringW(resource_library.get(), 116, buffer, 0);
    const WCHAR* text = nullptr;
    std::memcpy(&text, buffer, sizeof text);
    ASSERT_EQ(length, static_cast<int>(color_system_text.size()));
    ASSERT_NE(text, nullptr);
    // The resource text need not be terminated, so the view is built from the returned length.
    EXPECT_EQ(std::u16string_view(text, static_cast<std::size_t>(length)), color_system_text);

    // For a missing id the stored pointer is null and the result is 0.
    EXPECT_EQ(LoadStringW(resource_library.get(), 118, buffer, 0), 0);
    std::memcpy(&text, buffer, sizeof text);
    EXPECT_EQ(text, nullptr);
}

TEST_F(LoadStringTest, RefusesBadBuffers) {
    EXPECT_EQ(LoadStringW(resource_library.get(), 116, nullptr, 16), 0);
    std::array<WCHAR, 4> buffer;
    buffer.fill(u'#');
    // A negative size gives 0, and the check below shows the buffer is left alone.
    EXPECT_EQ(LoadStringW(resource_library.get(), 116, buffer.data(), -1), 0);
    EXPECT_EQ(buffer[0], u'#') << "a negative size must not be written to";
}

} // namespace
