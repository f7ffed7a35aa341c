/*
 * Checks the Win32 file layer against a real scratch folder: CreateFileW dispositions, reads,
 * writes and seeks, share modes, special files, links, copies, moves, owner-only creation and
 * injected faults. folder.file() gives the path handed to the Win32 calls, and folder.host() the
 * same folder on the host, which put and contents use through plain streams so the checks bypass
 * the layer under test. Share-mode tests run each case twice, once with the first handle held in
 * this process and once with it held by a ChildProcess that keeps its open until destroyed. Faults
 * and kills are armed through win32::testing, and TearDown resets them after each test.
 */
#include "win32/error_text.h"
#include "win32/file.h"
#include "win32/security.h"
#include "win32/testing.h"
#include "win32/version.h"

#include "child_process.h"
#include "win32_test_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

using win32_test::ChildProcess;
using win32_test::ScratchFolder;

class FileTest : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }

    // Every open goes through CreateFileW with no security attributes. A failure returns
    // INVALID_HANDLE_VALUE and leaves its reason in GetLastError.
    HANDLE open(const std::u16string& path, DWORD access, DWORD share, DWORD disposition) {
        return CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
    }

    // Reads the host file straight from disk, so it shows what really reached the file whatever
    // handles are open. A missing file reads as an empty string.
    std::string contents(const char* name) {
        std::ifstream in(folder.host() + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Replaces the whole host file with text, so each case can start from known contents.
    void put(const char* name, const std::string& text) {
        std::ofstream(folder.host() + "/" + name, std::ios::binary) << text;
    }

    ScratchFolder folder;
};

TEST_F(FileTest, WritesReadsSeeksAndSizes) {
    const std::u16string path = folder.file("data.bin");
    HANDLE file =
        open(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // CREATE_ALWAYS on a missing file reports ERROR_SUCCESS, unlike a re-create further down,
    // which reports ERROR_ALREADY_EXISTS.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SUCCESS)) << "a new file";
    DWORD written = 0;
    ASSERT_TRUE(WriteFile(file, "hello world", 11, &written, nullptr));
    EXPECT_EQ(written, 11u);
    DWORD high = 99;
    EXPECT_EQ(GetFileSize(file, &high), 11u);
    EXPECT_EQ(high, 0u);

    EXPECT_EQ(SetFilePointer(file, 6, nullptr, FILE_BEGIN), 6u);
    char buffer[16] = {};
    DWORD read = 0;
    // The 16-byte read from offset 6 of an 11-byte file gets 11 - 6 = 5 bytes.
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 5u) << "a read stops at the end of the file";
    EXPECT_EQ(std::string(buffer, read), "world");
    ASSERT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr));
    EXPECT_EQ(read, 0u) << "at the end a read succeeds with nothing";

    // From the end of 11 bytes, -5 lands on 6. -1 from there gives 5, and -6 from 5 would be -1,
    // so that seek fails with ERROR_NEGATIVE_SEEK.
    EXPECT_EQ(SetFilePointer(file, -5, nullptr, FILE_END), 6u);
    EXPECT_EQ(SetFilePointer(file, -1, nullptr, FILE_CURRENT), 5u);
    EXPECT_EQ(SetFilePointer(file, -6, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_TRUE(CloseHandle(file));
    // Once closed, the handle is refused by CloseHandle and ReadFile alike.
    EXPECT_FALSE(CloseHandle(file)) << "a closed handle is no handle";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr));

    // Creating again empties the file and says that it existed.
    file = open(path, GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(GetFileSize(file, nullptr), 0u);
    // The handle was opened with GENERIC_WRITE only, so reading is refused with
    // ERROR_ACCESS_DENIED.
    EXPECT_FALSE(ReadFile(file, buffer, 1, &read, nullptr)) << "no read access";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(file);
}

TEST_F(FileTest, DispositionsAndMissingFiles) {
    put("exists.txt", "x");
    const struct {
        const char* name;
        std::u16string path;
        DWORD disposition;
        // Each case's error is checked even when the open succeeds, since OPEN_ALWAYS on an
        // existing file reports ERROR_ALREADY_EXISTS.
        DWORD error; // ERROR_SUCCESS or ERROR_ALREADY_EXISTS when it opens
        bool opens;
        // last_error_reason gives the host system's wording, so "in a file" fails as
        // ERROR_PATH_NOT_FOUND yet reads "Not a directory".
        const char* reason; // of a failure, as the system words it
    } cases[] = {
        {"open a missing file", folder.file("missing.txt"), OPEN_EXISTING, ERROR_FILE_NOT_FOUND,
         false, "No such file or directory"},
        {"in a missing folder", folder.file("no/such.txt"), CREATE_ALWAYS, ERROR_PATH_NOT_FOUND,
         false, "No such file or directory"},
        {"in a file", folder.file("exists.txt/such.txt"), CREATE_ALWAYS, ERROR_PATH_NOT_FOUND,
         false, "Not a directory"},
        {"create new over a file", folder.file("exists.txt"), CREATE_NEW, ERROR_FILE_EXISTS, false,
         "File exists"},
        {"create new", folder.file("new.txt"), CREATE_NEW, ERROR_SUCCESS, true, ""},
        {"open always, existing", folder.file("exists.txt"), OPEN_ALWAYS, ERROR_ALREADY_EXISTS,
         true, ""},
        {"open always, missing", folder.file("made.txt"), OPEN_ALWAYS, ERROR_SUCCESS, true, ""},
        {"a folder", folder.file("."), OPEN_EXISTING, ERROR_ACCESS_DENIED, false, "Is a directory"},
        {"too long", folder.file("") + std::u16string(MAX_PATH, u'n'), CREATE_ALWAYS,
         ERROR_FILENAME_EXCED_RANGE, false, "File name too long"},
    };
    for (const auto& c : cases) {
        // The share mode is 0, but each handle is closed before the next case, so cases never
        // block each other.
        HANDLE file = open(c.path, GENERIC_READ | GENERIC_WRITE, 0, c.disposition);
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        EXPECT_EQ(file != INVALID_HANDLE_VALUE, c.opens) << c.name;
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        else
            EXPECT_EQ(win32::last_error_reason(), c.reason) << c.name;
    }
    // Neither CREATE_NEW nor OPEN_ALWAYS on exists.txt touched its one byte.
    EXPECT_EQ(contents("exists.txt"), "x") << "OPEN_ALWAYS keeps the contents";
}

// Nothing here may wait for the other end of a FIFO: a FIFO or a device is
// never read, and a FIFO is written only when a reader has it open.
TEST_F(FileTest, SpecialFilesAreNeverReadAndNeverWaitedFor) {
    const std::string fifo = folder.host() + "/fifo";
    // The FIFO is made directly on the host, because the Win32 layer only opens it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::u16string fifo_path = folder.file("fifo");
    const std::u16string null_device = u"/dev/null";
    const struct {
        const char* name;
        std::u16string path;
        DWORD access;
        DWORD error; // when it does not open
    } refused[] = {
        {"read a FIFO", fifo_path, GENERIC_READ, ERROR_BAD_FILE_TYPE},
        {"read and write a FIFO", fifo_path, GENERIC_READ | GENERIC_WRITE, ERROR_BAD_FILE_TYPE},
        {"write a FIFO without a reader", fifo_path, GENERIC_WRITE, ERROR_PIPE_NOT_CONNECTED},
        {"read a device", null_device, GENERIC_READ, ERROR_BAD_FILE_TYPE},
    };
    for (const auto& c : refused) {
        // Reads of FIFOs and devices are refused outright. A write-only FIFO open with no reader
        // fails with ERROR_PIPE_NOT_CONNECTED instead of blocking.
        EXPECT_EQ(open(c.path, c.access, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE)
            << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // GetFileVersionInfoSizeW on the FIFO returns 0, so it did not read from it.
    EXPECT_EQ(GetFileVersionInfoSizeW(fifo_path.c_str(), nullptr), 0u)
        << "version records are read from files alone";

    // O_NONBLOCK lets this reader open without waiting for a writer, and once it is open the
    // write-only opens below succeed.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    for (const std::u16string& port : {fifo_path, null_device}) {
        HANDLE file = open(port, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        EXPECT_TRUE(WriteFile(file, "job", 3, &written, nullptr));
        EXPECT_EQ(written, 3u);
        CloseHandle(file);
    }
    char got[8] = {};
    // The three bytes written to the FIFO reach the reader. The same write to /dev/null only has
    // to succeed.
    EXPECT_EQ(::read(reader, got, sizeof got), 3);
    ::close(reader);
}

TEST_F(FileTest, ShareModesAreHonouredAmongOpenHandles) {
    put("shared.txt", "keep me");
    const std::u16string path = folder.file("shared.txt");
    const DWORD read_write = GENERIC_READ | GENERIC_WRITE;
    const DWORD share_all = FILE_SHARE_READ | FILE_SHARE_WRITE;
    const struct {
        const char* name;
        DWORD first_access, first_share, second_access, second_share, second_disposition;
        bool second_opens;
    } cases[] = {
        {"readers sharing read", GENERIC_READ, FILE_SHARE_READ, GENERIC_READ, FILE_SHARE_READ,
         OPEN_EXISTING, true},
        {"writer while a reader shares read only", GENERIC_READ, FILE_SHARE_READ, GENERIC_WRITE,
         share_all, OPEN_EXISTING, false},
        {"reader that will not share with a writer", read_write, share_all, GENERIC_READ,
         FILE_SHARE_READ, OPEN_EXISTING, false},
        {"both share read and write", read_write, share_all, read_write, share_all, CREATE_ALWAYS,
         true},
        {"writers sharing write", GENERIC_WRITE, FILE_SHARE_WRITE, GENERIC_WRITE, FILE_SHARE_WRITE,
         OPEN_EXISTING, true},
        {"exclusive first open", GENERIC_READ, 0, GENERIC_READ, share_all, OPEN_EXISTING, false},
        {"replacing a file kept from writers", GENERIC_READ, FILE_SHARE_READ, read_write, share_all,
         CREATE_ALWAYS, false},
    };
    // Every case runs first with both opens in this process, then with the first open held by a
    // child process.
    for (const bool first_elsewhere : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(first_elsewhere ? "first open in another process" : "one process");
            // Contents are restored each time, because the successful CREATE_ALWAYS case empties
            // the file.
            put("shared.txt", "keep me");
            const auto open_first = [&] {
                return open(path, c.first_access, c.first_share, OPEN_EXISTING);
            };
            HANDLE first = INVALID_HANDLE_VALUE;
            // other is scoped to one loop pass. Its destruction lets the child exit, which drops
            // the child's handle before the next case.
            std::optional<ChildProcess> other;
            if (first_elsewhere)
                other.emplace([&] { return open_first() != INVALID_HANDLE_VALUE; });
            else
                first = open_first();
            // The first open must succeed in either mode, or the second open would test nothing.
            ASSERT_TRUE(other ? other->succeeded() : first != INVALID_HANDLE_VALUE) << c.name;
            HANDLE second = open(path, c.second_access, c.second_share, c.second_disposition);
            EXPECT_EQ(second != INVALID_HANDLE_VALUE, c.second_opens) << c.name;
            if (second == INVALID_HANDLE_VALUE) {
                EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << c.name;
                // A refused CREATE_ALWAYS must fail before truncating, so the file still holds
                // "keep me".
                EXPECT_EQ(contents("shared.txt"), "keep me") << c.name << ": nothing truncated";
            } else {
                CloseHandle(second);
            }
            if (first != INVALID_HANDLE_VALUE)
                CloseHandle(first);
        }
    }
    // All handles from the cases are closed, so even an exclusive open succeeds.
    HANDLE again = open(path, GENERIC_WRITE, 0, OPEN_EXISTING);
    EXPECT_NE(again, INVALID_HANDLE_VALUE) << "closed handles no longer count";
    // This handle lacks FILE_SHARE_DELETE, so DeleteFileW is refused with ERROR_SHARING_VIOLATION
    // while it is open.
    EXPECT_FALSE(DeleteFileW(path.c_str())) << "open without FILE_SHARE_DELETE";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(again);
    {
        // The child keeps its exclusive open until the block ends. After that the delete can
        // succeed.
        const ChildProcess other(
            [&] { return open(path, GENERIC_WRITE, 0, OPEN_EXISTING) != INVALID_HANDLE_VALUE; });
        ASSERT_TRUE(other.succeeded());
        EXPECT_FALSE(DeleteFileW(path.c_str())) << "open elsewhere without FILE_SHARE_DELETE";
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    EXPECT_TRUE(DeleteFileW(path.c_str()));
    // The second delete finds nothing and reports ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(DeleteFileW(path.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST_F(FileTest, AttributesDescribeTheNameItself) {
    put("file.txt", "x");
    std::filesystem::create_directory(folder.host() + "/sub");
    std::filesystem::create_symlink(folder.host() + "/file.txt", folder.host() + "/link");
    std::filesystem::create_symlink(folder.host() + "/absent", folder.host() + "/dangling");
    const struct {
        const char* name;
        std::u16string path;
        DWORD attributes;
        DWORD error;
    } cases[] = {
        {"file", folder.file("file.txt"), FILE_ATTRIBUTE_NORMAL, ERROR_SUCCESS},
        {"folder", folder.file("sub"), FILE_ATTRIBUTE_DIRECTORY, ERROR_SUCCESS},
        {"link to a file", folder.file("link"), FILE_ATTRIBUTE_REPARSE_POINT, ERROR_SUCCESS},
        {"link to nothing", folder.file("dangling"), FILE_ATTRIBUTE_REPARSE_POINT, ERROR_SUCCESS},
        {"missing", folder.file("missing"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {"in a missing folder", folder.file("no/such"), INVALID_FILE_ATTRIBUTES,
         ERROR_PATH_NOT_FOUND},
        {"too long", folder.file("") + std::u16string(MAX_PATH, u'n'), INVALID_FILE_ATTRIBUTES,
         ERROR_FILENAME_EXCED_RANGE},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GetFileAttributesW(c.path.c_str()), c.attributes) << c.name;
        // The error is checked even on success. The expected ERROR_SUCCESS shows each call sets
        // its own code, so a stale one from an earlier case would not pass.
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(FileTest, DeletingALinkRemovesTheLinkOnly) {
    put("file.txt", "kept");
    std::filesystem::create_symlink(folder.host() + "/file.txt", folder.host() + "/link");
    std::filesystem::create_symlink(folder.host() + "/absent", folder.host() + "/dangling");
    // Deleting a link removes only the link, and the file it points to keeps "kept". A dangling
    // link can be deleted too.
    EXPECT_TRUE(DeleteFileW(folder.file("link").c_str()));
    EXPECT_TRUE(DeleteFileW(folder.file("dangling").c_str())) << "nothing behind it";
    EXPECT_EQ(GetFileAttributesW(folder.file("link").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(folder.file("dangling").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(contents("file.txt"), "kept");
}

TEST_F(FileTest, CopyOverwritesOnlyWhenAllowed) {
    put("source.txt", "imported settings");
    put("target.txt", "old");
    const std::u16string source = folder.file("source.txt");
    const std::u16string target = folder.file("target.txt");

    // With fail-if-exists set, an existing target is refused with ERROR_FILE_EXISTS and keeps
    // "old".
    EXPECT_FALSE(CopyFileW(source.c_str(), target.c_str(), TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(contents("target.txt"), "old");

    EXPECT_TRUE(CopyFileW(source.c_str(), target.c_str(), FALSE));
    EXPECT_EQ(contents("target.txt"), "imported settings");

    // Copying a file onto itself is refused with ERROR_SHARING_VIOLATION, and the source keeps its
    // contents.
    EXPECT_FALSE(CopyFileW(source.c_str(), source.c_str(), FALSE)) << "onto itself";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    EXPECT_EQ(contents("source.txt"), "imported settings");

    // This reader does not share write access, so a copy that would overwrite the target is
    // refused while it is open.
    HANDLE reader = open(target, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    EXPECT_FALSE(CopyFileW(source.c_str(), target.c_str(), FALSE)) << "target kept from writers";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    CloseHandle(reader);

    // A missing source fails with ERROR_FILE_NOT_FOUND, and the target is left as the last
    // successful copy made it.
    EXPECT_FALSE(CopyFileW(folder.file("missing").c_str(), target.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(contents("target.txt"), "imported settings");
}

TEST_F(FileTest, InjectedWriteFaults) {
    HANDLE file = open(folder.file("faults.bin"), GENERIC_WRITE, 0, CREATE_ALWAYS);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Calls are counted from the first WriteFile after arming. The second call fails with
    // ERROR_DISK_FULL, the error the loop expects for every failure.
    win32::testing::fail_write_at(2);
    // The third call writes only 2 of its 4 bytes yet reports success.
    win32::testing::short_write_at(3, 2);
    // The fourth call fails with ERROR_DISK_FULL after 3 bytes, and written reports those 3.
    win32::testing::fail_write_at(4, ERROR_DISK_FULL, 3);
    const struct {
        const char* name;
        BOOL result;
        DWORD written;
    } calls[] = {
        {"first call writes", TRUE, 4},
        {"second call fails", FALSE, 0},
        {"third call writes short", TRUE, 2},
        {"fourth call fills the disk after 3 bytes", FALSE, 3},
        {"fifth call writes", TRUE, 4},
    };
    for (const auto& c : calls) {
        DWORD written = 99;
        EXPECT_EQ(WriteFile(file, "abcd", 4, &written, nullptr), c.result) << c.name;
        EXPECT_EQ(written, c.written) << c.name;
        if (!c.result) {
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL)) << c.name;
            EXPECT_EQ(win32::last_error_reason(), "No space left on device") << c.name;
        }
    }
    CloseHandle(file);
    // The file holds the bytes of each call in turn: "abcd", nothing, "ab", "abc", "abcd", which
    // makes "abcdababcabcd".
    EXPECT_EQ(contents("faults.bin"), "abcdababcabcd");
}

TEST_F(FileTest, InjectedOpenAndReadFaults) {
    put("faults.txt", "abcdef");
    const std::u16string path = folder.file("faults.txt");
    // Only the next open fails, with ERROR_ACCESS_DENIED. The one after it succeeds.
    win32::testing::fail_open_at(1);
    EXPECT_EQ(open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));

    HANDLE file = open(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << "only the armed open fails";
    // The second read returns 1 byte while still reporting success.
    win32::testing::short_read_at(2, 1);
    const struct {
        const char* name;
        const char* bytes;
    } calls[] = {
        {"first read is whole", "ab"},
        {"second read is short", "c"},
        {"third read is whole", "de"},
    };
    for (const auto& c : calls) {
        char buffer[2] = {};
        DWORD read = 99;
        EXPECT_TRUE(ReadFile(file, buffer, sizeof buffer, &read, nullptr)) << c.name;
        EXPECT_EQ(std::string(buffer, read), c.bytes) << c.name;
    }
    CloseHandle(file);
}

TEST_F(FileTest, MovesReplaceTheNameInOneStep) {
    const DWORD replace = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    std::filesystem::create_directory(folder.host() + "/sub");
    const struct {
        const char* name;
        const char* target; // made before the move
        DWORD flags;
        DWORD error; // ERROR_SUCCESS: moved
    } cases[] = {
        {"to a free name", nullptr, 0, ERROR_SUCCESS},
        {"over a file", "file", replace, ERROR_SUCCESS},
        {"over a file without replacing", "file", MOVEFILE_WRITE_THROUGH, ERROR_ALREADY_EXISTS},
        {"over a link, which is replaced", "link", replace, ERROR_SUCCESS},
        {"over a folder", "folder", replace, ERROR_ACCESS_DENIED},
        {"with a flag not offered", nullptr, 0x2, ERROR_INVALID_PARAMETER},
    };
    // Each case starts with no target and fresh "linked" and "new" files, so one case's move
    // cannot affect the next.
    for (const auto& c : cases) {
        const std::string target = folder.host() + "/target";
        std::filesystem::remove_all(target);
        put("linked", "behind the link");
        put("new", "new");
        const std::string what = c.target != nullptr ? c.target : "";
        if (what == "file")
            put("target", "old");
        else if (what == "link")
            std::filesystem::create_symlink(folder.host() + "/linked", target);
        else if (what == "folder")
            std::filesystem::create_directory(target);
        // The move always goes from "new" to "target". The flags and what stands at "target"
        // decide the outcome.
        const bool moved =
            MoveFileExW(folder.file("new").c_str(), folder.file("target").c_str(), c.flags);
        EXPECT_EQ(moved, c.error == ERROR_SUCCESS) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        if (moved) {
            // A move over a link replaces the link itself, so the target ends as a plain file
            // holding "new".
            EXPECT_FALSE(std::filesystem::is_symlink(target)) << c.name;
            EXPECT_EQ(contents("target"), "new") << c.name;
            EXPECT_FALSE(std::filesystem::exists(folder.host() + "/new")) << c.name;
        } else {
            // A failed move leaves the source in place and unchanged.
            EXPECT_EQ(contents("new"), "new") << c.name;
        }
        // "linked" keeps its contents in every case, so a link at the target is never written
        // through.
        EXPECT_EQ(contents("linked"), "behind the link") << c.name << ": never followed";
    }
    // A missing source is reported as ERROR_FILE_NOT_FOUND.
    EXPECT_FALSE(MoveFileExW(folder.file("missing").c_str(), folder.file("target").c_str(), 0));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// An open without FILE_SHARE_DELETE, here or in another process, keeps the
// file it holds from being moved or replaced.
TEST_F(FileTest, MovesHonourTheShareModes) {
    const DWORD replace = MOVEFILE_REPLACE_EXISTING;
    const struct {
        const char* name;
        const char* held;
        DWORD share;
        // A held target is refused with ERROR_ACCESS_DENIED, while a held source is refused with
        // ERROR_SHARING_VIOLATION.
        DWORD error;
    } cases[] = {
        {"target read by another open", "target", FILE_SHARE_READ, ERROR_ACCESS_DENIED},
        {"target shared for deleting", "target", FILE_SHARE_READ | FILE_SHARE_DELETE,
         ERROR_SUCCESS},
        {"source read by another open", "source", FILE_SHARE_READ, ERROR_SHARING_VIOLATION},
    };
    // Each case runs with the handle held in this process, then with it held by a child that keeps
    // it until other is destroyed at the end of the loop pass.
    for (const bool elsewhere : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(elsewhere ? "held in another process" : "held in this process");
            put("source", "new");
            put("target", "old");
            const auto hold = [&] {
                return open(folder.file(c.held), GENERIC_READ, c.share, OPEN_EXISTING);
            };
            HANDLE held = INVALID_HANDLE_VALUE;
            std::optional<ChildProcess> other;
            if (elsewhere)
                other.emplace([&] { return hold() != INVALID_HANDLE_VALUE; });
            else
                held = hold();
            const bool moved =
                MoveFileExW(folder.file("source").c_str(), folder.file("target").c_str(), replace);
            EXPECT_EQ(moved, c.error == ERROR_SUCCESS) << c.name;
            EXPECT_EQ(GetLastError(), c.error) << c.name;
            // After a refused move, the target still holds "old".
            EXPECT_EQ(contents("target"), moved ? "new" : "old") << c.name;
            if (held != INVALID_HANDLE_VALUE)
                CloseHandle(held);
        }
    }
}

TEST_F(FileTest, OwnerOnlyDescriptorMakesPrivateFiles) {
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        u"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor, nullptr));
    // The descriptor allows full access to the owner only, and creating a new file with it gives
    // that file mode 0600.
    SECURITY_ATTRIBUTES owner_only{sizeof(SECURITY_ATTRIBUTES), descriptor, FALSE};
    const auto mode_of = [&](const char* name) {
        struct stat status {};
        stat((folder.host() + "/" + name).c_str(), &status);
        return status.st_mode & 0777;
    };
    // With umask 022, a plain new file gets 0644, and an existing file that is only reopened keeps
    // the 0644 set by chmod. The old umask is put back afterwards.
    const mode_t umask_now = umask(022);
    put("existing", "x");
    chmod((folder.host() + "/existing").c_str(), 0644);
    for (const char* name : {"private", "existing"}) {
        HANDLE file = CreateFileW(folder.file(name).c_str(), GENERIC_WRITE, 0, &owner_only,
                                  OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE) << name;
        CloseHandle(file);
    }
    HANDLE plain = open(folder.file("plain"), GENERIC_WRITE, 0, CREATE_NEW);
    CloseHandle(plain);
    umask(umask_now);
    EXPECT_EQ(mode_of("private"), 0600u);
    EXPECT_EQ(mode_of("existing"), 0644u) << "an existing file keeps its mode";
    EXPECT_EQ(mode_of("plain"), 0644u);
    // LocalFree returns nullptr when the descriptor is freed.
    EXPECT_EQ(LocalFree(descriptor), nullptr);

    // Only the owner-only descriptor string is accepted. Any other is refused with
    // ERROR_INVALID_PARAMETER.
    EXPECT_FALSE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
        u"D:(A;;FA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr))
        << "no other descriptor is offered";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST_F(FileTest, FlushNeedsWriteAccess) {
    put("data", "x");
    HANDLE reader = open(folder.file("data"), GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    // A handle opened for reading only cannot flush and gets ERROR_ACCESS_DENIED. After close, the
    // writer's handle gives ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FlushFileBuffers(reader));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
    CloseHandle(reader);
    HANDLE writer = open(folder.file("data"), GENERIC_WRITE, 0, OPEN_EXISTING);
    EXPECT_TRUE(FlushFileBuffers(writer));
    CloseHandle(writer);
    EXPECT_FALSE(FlushFileBuffers(writer));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

// A kill ends the process at the armed call; what it wrote before stays.
TEST_F(FileTest, InjectedMoveFaultsAndKills) {
    put("source", "new");
    put("target", "old");
    const std::u16string source = folder.file("source");
    const std::u16string target = folder.file("target");
    // The first move after arming fails with the given error, and the target keeps "old".
    win32::testing::fail_move_at(1, ERROR_DISK_FULL);
    EXPECT_FALSE(MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DISK_FULL));
    EXPECT_EQ(contents("target"), "old");

    using win32::testing::FileStep;
    const struct {
        const char* name;
        FileStep step;
        const char* written; // what "written" holds after the kill
        const char* target;
    } cases[] = {
        {"kill while writing", FileStep::write, "ab", "old"},
        {"kill at the move", FileStep::rename, "abcd", "old"},
        {"kill at the close, after the move", FileStep::close, "abcd", "new"},
    };
    for (const auto& c : cases) {
        // Both files are restored each pass, because the close case moves source over target.
        put("source", "new");
        put("target", "old");
        const bool killed = win32::testing::killed_in_child([&] {
            // Arming happens inside the lambda, so the kill falls on the calls that follow it
            // there.
            win32::testing::kill_at(c.step, 1, 2);
            HANDLE file = open(folder.file("written"), GENERIC_WRITE, 0, CREATE_ALWAYS);
            DWORD written = 0;
            WriteFile(file, "abcd", 4, &written, nullptr);
            MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING);
            CloseHandle(file);
        });
        EXPECT_TRUE(killed) << c.name;
        EXPECT_EQ(contents("written"), c.written) << c.name;
        EXPECT_EQ(contents("target"), c.target) << c.name;
    }
    // With nothing armed, the lambda runs to its end and killed_in_child returns false.
    EXPECT_FALSE(win32::testing::killed_in_child([] {})) << "nothing armed";
}

} // namespace
