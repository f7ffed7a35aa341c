// FindResourceW and friends on the resource data of loaded modules. A
// resource handle is the address of its entry header inside that data.
#include "module_table.h"
#include "resource_table.h"
#include "win32/resource.h"

namespace {

using win32::res::Bytes;
using win32::res::Entry;
using win32::res::FindError;

DWORD error_code(FindError error) {
    switch (error) {
    case FindError::none:
        return ERROR_SUCCESS;
    case FindError::no_data:
        return ERROR_RESOURCE_DATA_NOT_FOUND;
    case FindError::type_not_found:
        return ERROR_RESOURCE_TYPE_NOT_FOUND;
    case FindError::name_not_found:
        return ERROR_RESOURCE_NAME_NOT_FOUND;
    }
    return ERROR_RESOURCE_DATA_NOT_FOUND;
}

HRSRC find(HMODULE module, LPCWSTR type, LPCWSTR name, std::optional<WORD> language) {
    if (!type || !name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const Bytes resources = win32::module_resource_data(module);
    const auto found = win32::res::find_entry(resources, win32::res::IdQuery::from(type),
                                              win32::res::IdQuery::from(name), language);
    if (!found.entry) {
        SetLastError(error_code(found.error));
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(
        const_cast<std::uint8_t*>(resources.data() + found.entry->offset));
}

// The entry a handle of FindResourceW names, when it is one of module's.
std::optional<Entry> entry_of(HMODULE module, HRSRC resource) {
    const Bytes resources = win32::module_resource_data(module);
    const auto address = reinterpret_cast<std::uintptr_t>(resource);
    const auto begin = reinterpret_cast<std::uintptr_t>(resources.data());
    if (!resource || address < begin || address - begin >= resources.size())
        return std::nullopt;
    return win32::res::entry_at(resources, address - begin);
}

} // namespace

extern "C" {

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type) {
    return find(module, type, name, std::nullopt);
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language) {
    return find(module, type, name, language);
}

HGLOBAL LoadResource(HMODULE module, HRSRC resource) {
    const auto entry = entry_of(module, resource);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return const_cast<std::uint8_t*>(entry->data.data());
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}

DWORD SizeofResource(HMODULE module, HRSRC resource) {
    const auto entry = entry_of(module, resource);
    if (!entry) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return static_cast<DWORD>(entry->data.size());
}

// Resource data lives as long as its module; there is nothing to free.
BOOL FreeResource(HGLOBAL) {
    return FALSE;
}

} // extern "C"
