/*
 * Answers user, computer and OS version queries from the host, with process-wide overrides
 * installed by the testing setters. One mutex-guarded SystemAnswers record holds the overrides;
 * each query falls back to the machine value when none is set, and GetVersionExW can be made to
 * fail. Buffer-filling calls report the needed size, terminator included, when copy_terminated
 * fails.
 */
#include "win32/system.h"

#include "text_buffer.h"
#include "win32/host_path.h"
#include "win32/testing.h"
#include "win32/utf8.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <vector>

namespace win32 {

namespace {

// Reported by GetVersionExW until set_os_version installs another; setting none returns to it.
constexpr testing::OsVersion machine_version{6, 2, 9200};

struct SystemAnswers {
    std::mutex lock;
    std::optional<std::u16string> user_name;
    std::optional<std::u16string> computer_name;
    testing::OsVersion version = machine_version;
    bool version_fails = false;
};

// Built on first call; every access to its fields in this file happens under its lock.
SystemAnswers& answers() {
    static SystemAnswers instance;
    return instance;
}

std::u16string machine_user_name() {
    std::vector<char> scratch(16384);
    passwd entry{};
    passwd* found = nullptr;
    // Order: the passwd entry of the effective uid, then $USER, then the numeric uid, skipping
    // empty names; a record too large for the 16 KiB scratch falls back like a missing one.
    if (getpwuid_r(geteuid(), &entry, scratch.data(), scratch.size(), &found) == 0 &&
        found != nullptr && found->pw_name[0] != '\0')
        return utf8_to_utf16(found->pw_name);
    if (const char* name = std::getenv("USER"); name != nullptr && name[0] != '\0')
        return utf8_to_utf16(name);
    return utf8_to_utf16(std::to_string(geteuid()));
}

// The first label of the host name in capitals, as a NetBIOS name.
std::u16string machine_computer_name() {
    utsname names{};
    std::string name = uname(&names) == 0 ? names.nodename : "";
    // Keeps the host name up to its first dot and capitalises only ASCII letters: "node7.lan"
    // becomes "NODE7".
    name = name.substr(0, name.find('.'));
    std::transform(name.begin(), name.end(), name.begin(), [](char c) {
        return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    });
    return utf8_to_utf16(name.empty() ? "LOCALHOST" : name);
}

std::u16string user_name() {
    std::lock_guard lock(answers().lock);
    // value_or's argument is evaluated eagerly, so the passwd lookup runs under the lock even when
    // an override is set.
    return answers().user_name.value_or(machine_user_name());
}

std::u16string computer_name() {
    std::lock_guard lock(answers().lock);
    std::u16string name = answers().computer_name.value_or(machine_computer_name());
    // Cut to MAX_COMPUTERNAME_LENGTH characters whether the name came from an override or the
    // host.
    name.resize(std::min<std::size_t>(name.size(), MAX_COMPUTERNAME_LENGTH));
    return name;
}

} // namespace

namespace testing {

void set_user_name(std::optional<std::u16string> name) {
    std::lock_guard lock(answers().lock);
    answers().user_name = std::move(name);
}

void set_computer_name(std::optional<std::u16string> name) {
    std::lock_guard lock(answers().lock);
    answers().computer_name = std::move(name);
}

void set_os_version(std::optional<OsVersion> version) {
    std::lock_guard lock(answers().lock);
    answers().version = version.value_or(machine_version);
}

void fail_version_call(bool fail) {
    std::lock_guard lock(answers().lock);
    answers().version_fails = fail;
}

} // namespace testing

} // namespace win32

using namespace win32;

extern "C" {

BOOL GetUserNameW(LPWSTR buffer, LPDWORD size) {
    // A null buffer is accepted only with *size 0, which asks for the needed length.
    if (size == nullptr || (buffer == nullptr && *size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string name = user_name();
    // needed counts the terminator and is written back on success and failure alike.
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!copy_terminated(name, buffer, *size)) {
        *size = needed;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    *size = needed;
    return TRUE;
}

BOOL GetComputerNameW(LPWSTR buffer, LPDWORD size) {
    if (size == nullptr || (buffer == nullptr && *size > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::u16string name = computer_name();
    if (!copy_terminated(name, buffer, *size)) {
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    *size = static_cast<DWORD>(name.size());
    return TRUE;
}

BOOL GetVersionExW(LPOSVERSIONINFOW info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const DWORD declared_size = info->dwOSVersionInfoSize;
    // Only the two known structure sizes are accepted, and the declared size is copied back into
    // the answer.
    if (declared_size != sizeof(OSVERSIONINFOW) && declared_size != sizeof(OSVERSIONINFOEXW)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    testing::OsVersion version{};
    {
        std::lock_guard lock(answers().lock);
        // Read under the same lock as the version, so a setter call lands wholly before or after
        // this check.
        if (answers().version_fails) {
            SetLastError(ERROR_GEN_FAILURE);
            return FALSE;
        }
        version = answers().version;
    }
    *info = OSVERSIONINFOW{declared_size, version.major,         version.minor,
                           version.build, VER_PLATFORM_WIN32_NT, {}};
    // The extended fields are written only when the declared size says the larger structure is
    // there.
    if (declared_size == sizeof(OSVERSIONINFOEXW)) {
        auto* extended = static_cast<OSVERSIONINFOEXW*>(info);
        extended->wServicePackMajor = 0;
        extended->wServicePackMinor = 0;
        extended->wSuiteMask = 0;
        extended->wProductType = VER_NT_WORKSTATION;
        extended->wReserved = 0;
    }
    return TRUE;
}

DWORD GetCurrentProcessId() {
    return static_cast<DWORD>(getpid());
}

BOOL ProcessIdToSessionId(DWORD process_id, DWORD* session_id) {
    // A process of another user answers EPERM: it runs all the same.
    const auto pid = static_cast<pid_t>(process_id);
    // Signal 0 sends nothing and only probes; a pid of 0 or below would address process groups, so
    // it is refused first.
    if (session_id == nullptr || pid <= 0 || (kill(pid, 0) != 0 && errno != EPERM)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *session_id = 1;
    return TRUE;
}
}
