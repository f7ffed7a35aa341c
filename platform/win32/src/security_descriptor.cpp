/*
 * Turns exactly one SDDL string, owner_only_sddl, into a 4-byte malloc'd record that carries only
 * a control word, and maps such a record back to a file creation mode. Every other string or
 * revision is refused with ERROR_INVALID_PARAMETER. LocalFree releases the record with free,
 * matching its malloc.
 */
#include "security_descriptor.h"

#include <cstdlib>
#include <new>
#include <string_view>

namespace win32 {

namespace {

constexpr std::u16string_view owner_only_sddl = u"D:P(A;;FA;;;OW)";

// Self-relative in form, as the string conversion makes it; only the
// control bits matter here.
struct Descriptor {
    BYTE revision;
    BYTE reserved;
    WORD control;
};
constexpr WORD dacl_present = 0x0004;
constexpr WORD dacl_protected = 0x1000;
constexpr WORD self_relative = 0x8000;
// 0x9004: the control word every converted record carries and creation_mode looks for.
constexpr WORD owner_only_control = dacl_present | dacl_protected | self_relative;

} // namespace

mode_t creation_mode(const void* descriptor) {
    const auto* known = static_cast<const Descriptor*>(descriptor);
    // A null descriptor, or one whose control word differs from owner_only_control, gives 0666.
    return known != nullptr && known->control == owner_only_control ? 0600 : 0666;
}

} // namespace win32

extern "C" {

BOOL ConvertStringSecurityDescriptorToSecurityDescriptorW(LPCWSTR string, DWORD revision,
                                                          PSECURITY_DESCRIPTOR* descriptor,
                                                          PULONG size) {
    using namespace win32;
    if (string == nullptr || descriptor == nullptr || revision != SDDL_REVISION_1 ||
        std::u16string_view(string) != owner_only_sddl) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    auto* made = static_cast<Descriptor*>(std::malloc(sizeof(Descriptor)));
    if (made == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return FALSE;
    }
    *made = {SDDL_REVISION_1, 0, owner_only_control};
    *descriptor = made;
    // size is optional; when given it receives the record's 4 bytes.
    if (size != nullptr)
        *size = sizeof(Descriptor);
    return TRUE;
}

HLOCAL LocalFree(HLOCAL memory) {
    std::free(memory);
    return nullptr;
}
}
