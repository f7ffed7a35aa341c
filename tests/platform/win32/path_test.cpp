/*
 * Tests _wsplitpath_s, which splits a wide path into drive, folder, name and extension, and
 * _wmakepath and _wmakepath_s, which join those parts back together. The tests cover mixed
 * separators, dots in names and folders, parts that are skipped, buffers one unit too small, and
 * bad arguments, checking in each case that nothing is written past the size given.
 */
#include "win32/path.h"
#include "win32/wstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Copies each UTF-16 unit into a char, so only ASCII survives intact; it is used only to print
// paths in failure messages.
std::string narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

struct SplitBuffers {
    WCHAR drive[8];
    WCHAR dir[64];
    WCHAR fname[64];
    WCHAR ext[64];
};

TEST(SplitPath, SplitsIntoDriveFolderNameAndExtension) {
    const struct {
        const char* name;
        std::u16string path;
        std::u16string drive, dir, fname, ext;
    } cases[] = {
        {"full path", u"C:\\Drivers\\velko.zdi", u"C:", u"\\Drivers\\", u"velko", u".zdi"},
        {"forward slashes", u"/opt/drv/velko.zdi", u"", u"/opt/drv/", u"velko", u".zdi"},
        {"mixed separators", u"\\tmp/x\\a.b.c", u"", u"\\tmp/x\\", u"a.b", u".c"},
        {"no extension", u"\\dir\\name", u"", u"\\dir\\", u"name", u""},
        {"folder only", u"\\dir\\", u"", u"\\dir\\", u"", u""},
        {"dot in folder only", u"\\a.b\\name", u"", u"\\a.b\\", u"name", u""},
        {"bare name", u"velko4xx6xx.px_", u"", u"", u"velko4xx6xx", u".px_"},
        {"empty", u"", u"", u"", u"", u""},
    };
    // The extension starts at the last dot of the name, so "a.b.c" splits into "a.b" and ".c"; a
    // dot inside the folder part is not an extension.
    for (const auto& c : cases) {
        SplitBuffers b;
        ASSERT_EQ(_wsplitpath_s(c.path.c_str(), b.drive, 8, b.dir, 64, b.fname, 64, b.ext, 64), 0)
            << c.name;
        EXPECT_EQ(std::u16string(b.drive), c.drive) << c.name;
        EXPECT_EQ(std::u16string(b.dir), c.dir) << c.name;
        EXPECT_EQ(std::u16string(b.fname), c.fname) << c.name;
        EXPECT_EQ(std::u16string(b.ext), c.ext) << c.name;
    }
}

TEST(SplitPath, APartThatDoesNotFitEmptiesEveryBuffer) {
    // "\dir\" needs 6 units with its terminator.
    const struct {
        const char* name;
        size_t dir_size;
        errno_t result;
    } cases[] = {{"fits exactly", 6, 0}, {"one short", 5, ERANGE}};
    // Drive, name and extension start as "#" so that emptying them on error shows; dir is filled
    // with # so that a write at dir[dir_size] is caught.
    for (const auto& c : cases) {
        WCHAR drive[3] = u"#";
        WCHAR dir[8];
        std::fill(std::begin(dir), std::end(dir), u'#');
        WCHAR fname[8] = u"#";
        WCHAR ext[8] = u"#";
        EXPECT_EQ(_wsplitpath_s(u"\\dir\\f.e", drive, 3, dir, c.dir_size, fname, 8, ext, 8),
                  c.result)
            << c.name;
        EXPECT_EQ(dir[c.dir_size], u'#') << c.name << ": nothing past the buffer";
        // One part that does not fit empties all four buffers, not just the one that was too
        // small.
        if (c.result != 0) {
            EXPECT_EQ(drive[0], u'\0') << c.name;
            EXPECT_EQ(dir[0], u'\0') << c.name;
            EXPECT_EQ(fname[0], u'\0') << c.name;
            EXPECT_EQ(ext[0], u'\0') << c.name;
        }
    }
}

TEST(SplitPath, BadArgumentsAreEinval) {
    WCHAR dir[8] = u"#";
    // A null path is EINVAL, yet the dir buffer that was given is still emptied.
    EXPECT_EQ(_wsplitpath_s(nullptr, nullptr, 0, dir, 8, nullptr, 0, nullptr, 0), EINVAL);
    EXPECT_EQ(dir[0], u'\0');
    EXPECT_EQ(_wsplitpath_s(u"a", nullptr, 3, dir, 8, nullptr, 0, nullptr, 0), EINVAL)
        << "a size without a buffer";
    EXPECT_EQ(_wsplitpath_s(u"a", dir, 0, nullptr, 0, nullptr, 0, nullptr, 0), EINVAL)
        << "a buffer without a size";
    // A null buffer with a size of 0 skips that part without error.
    EXPECT_EQ(_wsplitpath_s(u"\\d\\a", nullptr, 0, dir, 8, nullptr, 0, nullptr, 0), 0)
        << "skipped parts";
    EXPECT_EQ(std::u16string(dir), u"\\d\\");
}

TEST(MakePath, InsertsTheSeparatorsThatAreMissing) {
    const struct {
        const char* name;
        LPCWSTR drive, dir, fname, ext;
        std::u16string expected;
    } cases[] = {
        {"all parts", u"C:", u"\\drv\\en", u"velkoRes", u"dll", u"C:\\drv\\en\\velkoRes.dll"},
        {"drive letter alone", u"C", u"\\x\\", u"f", u".e", u"C:\\x\\f.e"},
        {"folder with separator", u"", u"/drv/", u"f", u"dll", u"/drv/f.dll"},
        {"no folder", nullptr, nullptr, u"f", u"dll", u"f.dll"},
        {"no extension", u"", u"\\d", u"f", nullptr, u"\\d\\f"},
        {"nothing", nullptr, nullptr, nullptr, nullptr, u""},
    };
    // Missing separators are added: a bare drive letter gains a colon, a folder without a trailing
    // separator gains a backslash, and an extension without a dot gains one; null parts are left
    // out.
    for (const auto& c : cases) {
        WCHAR path[MAX_PATH];
        ASSERT_EQ(_wmakepath_s(path, MAX_PATH, c.drive, c.dir, c.fname, c.ext), 0) << c.name;
        EXPECT_EQ(std::u16string(path), c.expected) << c.name << ": " << narrow(path);
    }
}

TEST(MakePath, APathThatDoesNotFitIsAnErrorAndWritesNothingPastTheBuffer) {
    // "\" + 250 + "\" + name + ".dll": 252 + name + 4 characters.
    const std::u16string dir = u"\\" + std::u16string(250, u'd');
    const struct {
        const char* name;
        std::u16string fname;
        errno_t result;
    } cases[] = {
        {"259 characters fit", std::u16string(3, u'f'), 0},
        {"260 do not", std::u16string(4, u'f'), ERANGE},
        {"far too long", std::u16string(300, u'f'), ERANGE},
    };
    for (const auto& c : cases) {
        // Eight spare units past MAX_PATH, filled with #, catch any write at path[MAX_PATH].
        WCHAR path[MAX_PATH + 8];
        std::fill(std::begin(path), std::end(path), u'#');
        // _wmakepath takes no size and is held to MAX_PATH: 252 + 3 + 4 = 259 characters fit with
        // the terminator, while 260 gives ERANGE and an empty path.
        EXPECT_EQ(_wmakepath(path, u"", dir.c_str(), c.fname.c_str(), u"dll"), c.result) << c.name;
        EXPECT_EQ(path[MAX_PATH], u'#') << c.name << ": nothing past MAX_PATH";
        if (c.result == 0)
            EXPECT_EQ(wcslen(path), static_cast<size_t>(MAX_PATH - 1)) << c.name;
        else
            EXPECT_EQ(path[0], u'\0') << c.name;
    }
    // A null destination is EINVAL even when its size is nonzero.
    EXPECT_EQ(_wmakepath_s(nullptr, 10, nullptr, nullptr, u"f", nullptr), EINVAL);
}

} // namespace
